// Reads hex-encoded texts, one per line, from standard input and prints the application object id
// that the Ostrel library (loaded by the full path given as the only argument) computes for each.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <path of libOstrel.so>\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
    {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto hash = reinterpret_cast<std::int32_t (*)(const char*)>(dlsym(library, "CalculateAppObjectId"));
    if (hash == nullptr)
        return 2;

    std::string line;
    while (std::getline(std::cin, line))
    {
        std::string text;
        for (std::size_t i = 0; i + 1 < line.size(); i += 2)
            text.push_back(static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16)));
        std::cout << hash(text.c_str()) << '\n';
    }
    dlclose(library);
    return 0;
}
