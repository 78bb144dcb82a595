#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

// Points HOME at a fresh temporary folder for the lifetime of the object, so
// that per-user files (the settings file, the documents folder) are the test's
// own. The folder and everything in it is removed afterwards.
class PrivateHome
{
public:
    PrivateHome() : previousHome (read ("HOME")), previousConfigHome (read ("XDG_CONFIG_HOME"))
    {
        char pattern[] = "/tmp/quendril-home-XXXXXX";

        if (const char* created = mkdtemp (pattern))
            folder = created;

        setenv ("HOME", folder.c_str(), 1);
        unsetenv ("XDG_CONFIG_HOME");
    }

    ~PrivateHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all (folder, ignored);
        restore ("HOME", previousHome);
        restore ("XDG_CONFIG_HOME", previousConfigHome);
    }

    PrivateHome (const PrivateHome&) = delete;
    PrivateHome& operator= (const PrivateHome&) = delete;

    const std::string& path() const noexcept { return folder; }

private:
    static std::optional<std::string> read (const char* name)
    {
        if (const char* value = std::getenv (name))
            return std::string (value);

        return std::nullopt;
    }

    static void restore (const char* name, const std::optional<std::string>& value)
    {
        if (value.has_value())
            setenv (name, value->c_str(), 1);
        else
            unsetenv (name);
    }

    std::string folder;
    std::optional<std::string> previousHome;
    std::optional<std::string> previousConfigHome;
};
