"""Which SDL 1.2 the game runs on, for the few things that differ between
them. Debian 12 has SDL 1.2 itself; Debian 13 has sdl12-compat, the SDL 1.2
interface over SDL 2, whose versions count from 1.2.50."""

import ctypes


class _Version(ctypes.Structure):
    _fields_ = [("major", ctypes.c_uint8), ("minor", ctypes.c_uint8), ("patch", ctypes.c_uint8)]


def linked_version():
    """The version of the SDL 1.2 library that programs load here."""
    sdl = ctypes.CDLL("libSDL-1.2.so.0")
    sdl.SDL_Linked_Version.restype = ctypes.POINTER(_Version)
    version = sdl.SDL_Linked_Version().contents
    return (version.major, version.minor, version.patch)


def over_sdl2():
    return linked_version() >= (1, 2, 50)


def icon_caption():
    """The icon caption a window of the game carries: "ZENK", or None over
    SDL 2, which has no icon captions and never sets WM_ICON_NAME."""
    return None if over_sdl2() else "ZENK"


# How xprop reports a property the window does not have.
NO_ICON_CAPTION = "WM_ICON_NAME:  not found."
