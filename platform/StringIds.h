/*
 * Gives names to the numbers under which texts, icons and bitmaps are looked up in a resource
 * module. The numbers are plain map keys, so gaps cost nothing and their order has no effect on a
 * lookup. Changing one is not caught by the compiler: a library that still holds the old number
 * answers with the wrong text or none. For a library loaded with VersionCheck::none no version
 * test catches it either.
 */
#pragma once

// The numbers of the program's texts. A text is read with LoadString (platform/Resources.h); its
// English wording lies in EnglishStrings.cpp, a language library holds the same number translated.
// The numbers are fixed: language and OEM libraries are built against them.

#include <cstdint>

// The same number as IDI_MAINFRAME without a clash: LoadString(128) searches the map of texts,
// LoadImage(RESOURCE_ICON, 128) the map of images.
inline constexpr std::uint32_t IDR_MAINFRAME = 128; // product name, prefix of the language libraries
// LoadString returns the "%s" as it stands; filling it in is left to the caller.
inline constexpr std::uint32_t IDS_PARAMETER_DESCRIPTION = 134; // "%s Parameter"
inline constexpr std::uint32_t IDS_LANGUAGE_CHANGED_AFTER_RESTART = 135;
inline constexpr std::uint32_t IDS_OPEN_PARAMETER_FILE = 136;
inline constexpr std::uint32_t IDS_SAVE_MODIFICATIONS = 137;
inline constexpr std::uint32_t IDS_COLUMN_NAME = 138;
inline constexpr std::uint32_t IDS_COLUMN_VALUE = 139;
// The texts run in ascending order with gaps, here from 139 to 146. Keeping that order makes a
// number used twice easy to spot; the compiler accepts two constants of equal value, and both
// would then read the same text.
inline constexpr std::uint32_t IDS_CHECK_PLAUSIBILITY = 146;
inline constexpr std::uint32_t IDS_SAVE_IMPLAUSIBLE_QUESTION = 155;
inline constexpr std::uint32_t IDS_DISCREPANCY_FOUND = 157;
inline constexpr std::uint32_t IDS_TRANSFER_PARAMETERS_TO_DEVICE = 166;
inline constexpr std::uint32_t IDS_TRANSFER_ALL_PARAMETERS = 167;
inline constexpr std::uint32_t IDS_RECEIVE_DATA_FROM_DEVICE = 168;
inline constexpr std::uint32_t IDS_RECEIVE_DEVICE_MODEL = 169;
inline constexpr std::uint32_t IDS_RECEIVE_ALL_PARAMETERS = 170;
inline constexpr std::uint32_t IDS_RECEIVE_DISTURBANCE_DATA = 180;
inline constexpr std::uint32_t IDS_RECEIVE_DISTURBANCE_NUMBER = 181; // the record number
inline constexpr std::uint32_t IDS_UNTITLED = 211;
inline constexpr std::uint32_t IDS_ORIGIN_UNKNOWN = 212;
inline constexpr std::uint32_t IDS_SAVE_NEW_DATA = 213;
inline constexpr std::uint32_t IDS_SEND_MODIFICATIONS_QUESTION = 223;
inline constexpr std::uint32_t IDS_DELETE_RECORDER_DATA = 228;
inline constexpr std::uint32_t IDS_TRANSFER_MODIFIED_PARAMETERS = 237;
inline constexpr std::uint32_t IDS_TOOLTIP_APPLY_AND_CLOSE = 247;
inline constexpr std::uint32_t IDS_TOOLTIP_CLOSE_DIALOG = 248;
inline constexpr std::uint32_t IDS_TOOLTIP_DIALOG_HELP = 249;
inline constexpr std::uint32_t IDS_PARAMETER_SYSTEM_OPENED = 257;
inline constexpr std::uint32_t IDS_DISCREPANCY_AFTER_CHECK = 258;
inline constexpr std::uint32_t IDS_NO_MODEL_FOR_FILE = 287;
inline constexpr std::uint32_t IDS_DOWNLOAD_MODEL_QUESTION = 290;
inline constexpr std::uint32_t IDS_ORIGIN_DEVICE = 296;
inline constexpr std::uint32_t IDS_ORIGIN_FILE = 297;
inline constexpr std::uint32_t IDS_MAYBE_INVALID_DEVICE_PASSWORD = 321;
inline constexpr std::uint32_t IDS_RECEIVE_DEVICE_MODEL_LANGUAGE = 322; // the language code
inline constexpr std::uint32_t IDS_ALL_FILES = 324;
inline constexpr std::uint32_t IDS_CONVERT_VERSION_QUESTION = 325;
inline constexpr std::uint32_t IDS_CONVERT_ADDED_TIP = 326;
inline constexpr std::uint32_t IDS_CONVERT_DELETED_TIP = 327;
inline constexpr std::uint32_t IDS_CONVERT_CAPTION = 328;
inline constexpr std::uint32_t IDS_CONVERT_SUMMARY = 329;
inline constexpr std::uint32_t IDS_CONVERT_ADDED = 330;
inline constexpr std::uint32_t IDS_CONVERT_DELETED = 331;
inline constexpr std::uint32_t IDS_CONVERT_PARAMETERFILE = 337;
inline constexpr std::uint32_t IDS_DEVICE_NO_LONGER_SUPPORTED = 341; // the application name, twice
// Apart from the other IDS_CONVERT numbers, 325 to 331 and 337, so code cannot treat that group as
// one unbroken range.
inline constexpr std::uint32_t IDS_CONVERT_RESET_TIP = 342;
// The fallback works id by id and goes straight to English. While an OEM library is the active
// module, a text it lacks comes from the English table, not from the language library it replaced.
inline constexpr std::uint32_t IDS_MAKER_NAME = 346;
inline constexpr std::uint32_t IDS_PRODUCT_FAMILY = 347;
inline constexpr std::uint32_t IDS_VIEWER_TITLE = 350;
inline constexpr std::uint32_t IDS_TYPECODE_MISMATCH = 352;
// Looked up like any message, so an entry in the active library replaces it too. An entry with an
// empty text counts as found and stops the fallback to English; only a missing or null one lets it
// through.
inline constexpr std::uint32_t IDS_PARAMETER_EXTENSION = 353;
inline constexpr std::uint32_t IDS_DISTURBANCE_EXTENSION = 354;
inline constexpr std::uint32_t IDS_DEFAULT_RAS_ENTRY = 355;
inline constexpr std::uint32_t IDS_PARAMETER_NOT_ENABLED = 367;
inline constexpr std::uint32_t IDS_CANNOT_MODIFY_PARAMETER = 368; // name, value, reason
inline constexpr std::uint32_t IDS_START_RECORDER_EXTENSION = 370;
inline constexpr std::uint32_t IDS_TREND_RECORDER_EXTENSION = 379;
inline constexpr std::uint32_t IDS_DELETE_RECORDS = 398;
inline constexpr std::uint32_t IDS_RECEIVE_TREND_RECORDER = 399;
inline constexpr std::uint32_t IDS_OLD_FORMAT_QUESTION = 420;
inline constexpr std::uint32_t IDS_SINGLE_LINE_DIAGRAM = 422;
inline constexpr std::uint32_t IDS_PARAMETER_SYSTEM_LOCKED = 424;
inline constexpr std::uint32_t IDS_START_RECORDER_FILE = 430;
inline constexpr std::uint32_t IDS_ADAPTIVE_VALUES = 431;
inline constexpr std::uint32_t IDS_SINGLE_LINE_SLVP_FORMAT = 482;
inline constexpr std::uint32_t IDS_VIEWER_NAME = 485;
// A text of its own, not another name for 347: a library that replaces only one of the two leaves
// the other in English.
inline constexpr std::uint32_t IDS_PRODUCT_FAMILY2 = 486;
inline constexpr std::uint32_t IDS_PAGE_EXTENSION = 490;
inline constexpr std::uint32_t IDS_SCADA_MAP_EXTENSION = 546;
inline constexpr std::uint32_t IDS_SCADA_MAPPING_FILE = 547;
inline constexpr std::uint32_t IDS_ALL_PARAMETER_FILES = 573;
inline constexpr std::uint32_t IDS_CHANGE_BACK_TO_DIP = 602;
inline constexpr std::uint32_t IDS_SOFTWARE_CHANGE_ON_DIP = 603;
// Far above the others, yet no problem for loading: the limit of 65536 strings in
// ResourceModule.cpp applies to the number of entries in a table, not to their ids.
inline constexpr std::uint32_t IDS_APP_TITLE = 57344; // the application name

// Icons and bitmaps number apart from the texts and from each other.
inline constexpr std::uint32_t IDI_MAINFRAME = 128;
inline constexpr std::uint32_t IDI_DEVICE_FAMILY = 464;
inline constexpr std::uint32_t IDI_CONNECTION_SETTINGS = 504;
inline constexpr std::uint32_t IDI_CONNECTION_SETTINGS2 = 506;
// The constant does not carry its kind, so the caller has to pass RESOURCE_BITMAP with it; with
// RESOURCE_ICON the same number is a different key.
inline constexpr std::uint32_t IDB_SPLASH = 189;
// Shares 287 with IDS_NO_MODEL_FOR_FILE, which is harmless because texts and images lie in
// separate maps.
inline constexpr std::uint32_t IDB_LOGO_RELEASED = 287;
inline constexpr std::uint32_t IDB_LOGO = 461;
