# Puts each keysym named on the command line on a key of its own, among the
# keys that type nothing: as a keyboard that has those characters on keys
# does. Without it, xdotool types such a character on a key it borrows for
# it and gives back after its delay, and a program that reads the key later
# finds it typing nothing. Run it while the program is connected: the
# server goes back to its own keyboard once its last client has left.
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
x.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
x.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.POINTER(ctypes.c_int)]
x.XStringToKeysym.restype = ctypes.c_ulong
x.XStringToKeysym.argtypes = [ctypes.c_char_p]
x.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.POINTER(ctypes.c_ulong),
                                     ctypes.c_int]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
x.XFree.argtypes = [ctypes.c_void_p]
display = x.XOpenDisplay(None)
if not display:
    sys.exit("no display")
low, high = ctypes.c_int(), ctypes.c_int()
x.XDisplayKeycodes(display, ctypes.byref(low), ctypes.byref(high))
per_code = ctypes.c_int()
count = high.value - low.value + 1
table = x.XGetKeyboardMapping(display, low.value, count, ctypes.byref(per_code))
free = [low.value + i for i in range(count)
        if all(table[i * per_code.value + k] == 0 for k in range(per_code.value))]
x.XFree(table)
names = sys.argv[1:]
if len(free) < len(names):
    sys.exit("not enough free keys")
for name, code in zip(names, free):
    keysym = x.XStringToKeysym(name.encode())
    if keysym == 0:
        sys.exit("unknown keysym " + name)
    x.XChangeKeyboardMapping(display, code, 1, (ctypes.c_ulong * 1)(keysym), 1)
x.XSync(display, 0)
x.XCloseDisplay(display)
