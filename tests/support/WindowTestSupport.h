#pragma once

// What window tests of any program share: a script that answers the modal dialogs as a person
// would, a file dialog answered by typing, and pictures of windows saved under the build folder
// (KESTRION_UI_SHOTS, which the test program defines).

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The texts in byte order: the message box lays its buttons out by the platform's rules.
inline std::vector<std::string> Sorted(std::vector<std::string> texts)
{
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Types the path into a file dialog's name field and accepts it, as a person would. The dialog takes
// the files selected in its list before the typed name, and typing deselects a preselected file only
// while the name field has the focus (which it lacks offscreen), so the choice first goes through
// selectFile, which clears that selection.
inline void ChooseFile(QFileDialog& dialog, const QString& path)
{
    dialog.selectFile(path);
    if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit"))
        name->setText(path);
    static_cast<QDialog&>(dialog).accept();
}

// Saves a picture of the widget under the build folder and returns its path. The offscreen
// platform draws no window frame, so a strip with the window's title is put above the picture.
inline std::filesystem::path SaveShot(QWidget& widget, const std::string& name)
{
    QDir().mkpath(KESTRION_UI_SHOTS);
    const std::filesystem::path path = std::filesystem::path(KESTRION_UI_SHOTS) / (name + ".png");
    // Layouts that a change has asked for are done first, as a shown window would have them.
    QApplication::processEvents();
    const QPixmap content = widget.grab();
    const int strip = 26;
    QImage picture(content.width(), content.height() + strip, QImage::Format_RGB32);
    picture.fill(QColor(13, 61, 117));
    {
        QPainter painter(&picture);
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(8, 0, content.width() - 16, strip), Qt::AlignVCenter | Qt::AlignLeft,
                         widget.window()->windowTitle());
        painter.drawPixmap(0, strip, content);
    }
    EXPECT_TRUE(picture.save(QString::fromStdString(path.string()))) << path;
    return path;
}

// Answers modal windows one after the other: each step gets the active modal window and says
// whether it handled it. The steps run from a timer, so they also reach windows opened inside
// other modal windows. Message boxes are recorded with their texts and buttons.
class CModalScript : public QObject
{
public:
    using Step = std::function<bool(QWidget*)>;

    CModalScript()
    {
        connect(&m_Timer, &QTimer::timeout, this, [this] { Tick(); });
        m_Timer.start(5);
    }

    void Add(Step step) { m_Steps.push_back(std::move(step)); }
    // Presses the button of the next message box whose text it is ("&Save", "Cancel", ...).
    void Press(const QString& buttonText)
    {
        Add(
            [this, buttonText](QWidget* modal)
            {
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (box == nullptr)
                    return false;
                Record(*box);
                for (QAbstractButton* button : box->buttons())
                {
                    if (button->text() == buttonText)
                    {
                        button->click();
                        return true;
                    }
                }
                ADD_FAILURE() << "no button " << buttonText.toStdString() << " in "
                              << box->text().toStdString();
                box->reject();
                return true;
            });
    }
    // Accepts the next dialog of the type after the action ran on it.
    template <typename T> void OnDialog(std::function<void(T&)> action)
    {
        Add(
            [action](QWidget* modal)
            {
                auto* dialog = dynamic_cast<T*>(modal);
                if (dialog == nullptr)
                    return false;
                action(*dialog);
                return true;
            });
    }

    bool Done() const { return m_Steps.empty(); }
    std::size_t Left() const { return m_Steps.size(); }
    const std::vector<std::string>& BoxTexts() const { return m_BoxTexts; }
    const std::vector<std::vector<std::string>>& BoxButtons() const { return m_BoxButtons; }

private:
    void Record(const QMessageBox& box)
    {
        m_BoxTexts.push_back(box.text().toStdString());
        std::vector<std::string> buttons;
        for (QAbstractButton* button : box.buttons())
            buttons.push_back(button->text().toStdString());
        m_BoxButtons.push_back(buttons);
    }

    void Tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == m_Handled)
        {
            m_Waiting = nullptr;
            return;
        }
        // A window no step answers fails the test instead of hanging it.
        if (modal != m_Waiting)
        {
            m_Waiting = modal;
            m_Since.start();
        }
        else if (m_Since.elapsed() > 5000)
        {
            const auto* box = qobject_cast<QMessageBox*>(modal);
            ADD_FAILURE() << "unanswered window: "
                          << (box != nullptr ? box->text() : modal->windowTitle()).toStdString();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            m_Waiting = nullptr;
            return;
        }
        if (m_Steps.empty())
            return;
        if (m_Steps.front()(modal))
        {
            m_Handled = modal;
            m_Steps.pop_front();
            // The same window may come again (a question asked a second time) once it closed.
            QTimer::singleShot(0, this, [this] { m_Handled = nullptr; });
        }
    }

    QTimer m_Timer;
    std::deque<Step> m_Steps;
    QWidget* m_Handled = nullptr;
    QWidget* m_Waiting = nullptr;
    QElapsedTimer m_Since;
    std::vector<std::string> m_BoxTexts;
    std::vector<std::vector<std::string>> m_BoxButtons;
};
