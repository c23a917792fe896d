// A keyboard for the end-to-end tests on a compositor with the virtual-keyboard protocol. Its
// keymap (US layout) is uploaded once, as a real keyboard's is, so clients that compile the
// keymap once (XWayland) keep the same keys. Reads commands from stdin, one per line, and
// answers "ok" once the compositor has received each:
//   down NAME   press and keep a key (ctrl, shift, alt, logo, escape, return, a..z, 0..9)
//   up NAME     release it
//   tap NAME... press the keys in order, then release them in reverse order
#include "input-tool.h"
#include "virtual-keyboard-client.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>
#include <wayland-client.h>

namespace {

constexpr uint32_t KeymapFormatXkbV1 = 1;
constexpr uint32_t Released = 0;
constexpr uint32_t Pressed = 1;

// Compiled by the compositor and each client from the system's keyboard data.
const char Keymap[] = "xkb_keymap {\n"
                      "  xkb_keycodes { include \"evdev+aliases(qwerty)\" };\n"
                      "  xkb_types { include \"complete\" };\n"
                      "  xkb_compat { include \"complete\" };\n"
                      "  xkb_symbols { include \"pc+us+inet(evdev)\" };\n"
                      "};\n";

struct Key {
    uint32_t code;     // evdev
    uint32_t modifier; // its bit in the keymap's modifier mask, 0 for other keys
};

std::map<std::string, Key> keyTable()
{
    std::map<std::string, Key> keys{
        {"shift", {42, 1u << 0}}, {"ctrl", {29, 1u << 2}}, {"alt", {56, 1u << 3}},
        {"logo", {125, 1u << 6}}, {"escape", {1, 0}},      {"return", {28, 0}},
        {"space", {57, 0}},       {"tab", {15, 0}},        {"backspace", {14, 0}},
    };
    const char *rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    const uint32_t rowStarts[] = {16, 30, 44};
    for (int row = 0; row < 3; ++row) {
        for (size_t i = 0; rows[row][i]; ++i)
            keys[std::string(1, rows[row][i])] = {uint32_t(rowStarts[row] + i), 0};
    }
    const char digits[] = "1234567890";
    for (size_t i = 0; digits[i]; ++i)
        keys[std::string(1, digits[i])] = {uint32_t(2 + i), 0};
    return keys;
}

// The keymap in a file the compositor maps; the text with its terminating zero.
int keymapFile()
{
    const int fd = memfd_create("linnaro-keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, Keymap, sizeof Keymap) != ssize_t(sizeof Keymap))
        return -1;
    return fd;
}

class Keyboard {
public:
    explicit Keyboard(zwp_virtual_keyboard_v1 *keyboard)
        : m_keyboard(keyboard)
    {}

    void press(const Key &key)
    {
        zwp_virtual_keyboard_v1_key(m_keyboard, input_tool::now(), key.code, Pressed);
        if (key.modifier) {
            m_modifiers |= key.modifier;
            zwp_virtual_keyboard_v1_modifiers(m_keyboard, m_modifiers, 0, 0, 0);
        }
    }

    void release(const Key &key)
    {
        zwp_virtual_keyboard_v1_key(m_keyboard, input_tool::now(), key.code, Released);
        if (key.modifier) {
            m_modifiers &= ~key.modifier;
            zwp_virtual_keyboard_v1_modifiers(m_keyboard, m_modifiers, 0, 0, 0);
        }
    }

private:
    zwp_virtual_keyboard_v1 *m_keyboard;
    uint32_t m_modifiers = 0;
};

} // namespace

int main()
{
    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    input_tool::Globals globals{&zwp_virtual_keyboard_manager_v1_interface};
    if (!input_tool::findGlobals(display, globals, "virtual keyboard"))
        return 1;
    auto *manager = static_cast<zwp_virtual_keyboard_manager_v1 *>(globals.manager);
    zwp_virtual_keyboard_v1 *device =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, globals.seat);
    const int fd = keymapFile();
    if (fd < 0) {
        std::perror("keymap");
        return 1;
    }
    zwp_virtual_keyboard_v1_keymap(device, KeymapFormatXkbV1, fd, sizeof Keymap);
    close(fd);
    if (wl_display_roundtrip(display) < 0)
        return 1;
    std::cout << "ready" << std::endl;

    const std::map<std::string, Key> keys = keyTable();
    Keyboard keyboard(device);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        std::vector<Key> named;
        std::string name;
        bool known = true;
        while (words >> name) {
            const auto key = keys.find(name);
            if (key == keys.end())
                known = false;
            else
                named.push_back(key->second);
        }
        if (!known || named.empty() || (command != "down" && command != "up" && command != "tap")) {
            std::cout << "unknown " << line << std::endl;
            continue;
        }
        if (command == "down" || command == "tap") {
            for (const Key &key : named)
                keyboard.press(key);
        }
        if (command == "up" || command == "tap") {
            for (auto key = named.rbegin(); key != named.rend(); ++key)
                keyboard.release(*key);
        }
        if (wl_display_roundtrip(display) < 0)
            return 1;
        std::cout << "ok" << std::endl;
    }
    zwp_virtual_keyboard_v1_destroy(device);
    zwp_virtual_keyboard_manager_v1_destroy(manager);
    wl_display_disconnect(display);
    return 0;
}
