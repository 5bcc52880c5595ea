/* Starts a program and reports how long it takes until its first window shows
 * a given colour at a given point of its client area: the first frame, drawn.
 *
 * Usage: first_frame <rrggbb> <x> <y> <title> -- <program> [arguments]
 * Prints the milliseconds from exec to that frame, and from exec to the
 * first time the window was seen mapped, then ends the program.
 * Polls the X server every half millisecond; run it on an idle display. */

#define _POSIX_C_SOURCE 200809L
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int title_is(Display *d, Window w, const char *title)
{
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom name = XInternAtom(d, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *value = NULL;
    int same = 0;
    if (XGetWindowProperty(d, w, name, 0, 256, False, utf8, &type, &format, &count, &after, &value) ==
            Success && value) {
        same = strcmp((const char *)value, title) == 0;
        XFree(value);
    }
    return same;
}

static Window find(Display *d, Window parent, const char *title, int depth)
{
    Window root, up, *children = NULL, found = 0;
    unsigned int n = 0;
    if (!XQueryTree(d, parent, &root, &up, &children, &n))
        return 0;
    for (unsigned int i = 0; i < n && !found; ++i) {
        if (title_is(d, children[i], title))
            found = children[i];
        else if (depth > 0)
            found = find(d, children[i], title, depth - 1);
    }
    if (children)
        XFree(children);
    return found;
}

static int ignore_errors(Display *d, XErrorEvent *e)
{
    (void)d;
    (void)e;
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 7 || strcmp(argv[5], "--") != 0) {
        fprintf(stderr, "usage: %s <rrggbb> <x> <y> <title> -- <program> [arguments]\n", argv[0]);
        return 2;
    }
    const unsigned long want = strtoul(argv[1], NULL, 16);
    const int x = atoi(argv[2]), y = atoi(argv[3]);
    const char *title = argv[4];

    Display *d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "no display\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);

    const double start = now_ms();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[6], argv + 6);
        _exit(127);
    }

    double frame = -1;
    double mapped = -1;
    const struct timespec pause = {0, 500000};
    while (now_ms() - start < 20000 && frame < 0) {
        Window w = find(d, DefaultRootWindow(d), title, 2);
        if (w) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(d, w, &attributes) && attributes.map_state == IsViewable) {
                if (mapped < 0)
                    mapped = now_ms();
                XImage *image = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
                if (image) {
                    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
                    if (pixel == want)
                        frame = now_ms();
                    XDestroyImage(image);
                }
            }
        }
        if (frame < 0)
            nanosleep(&pause, NULL);
    }
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    XCloseDisplay(d);
    if (frame < 0) {
        fprintf(stderr, "no frame seen\n");
        return 1;
    }
    printf("%.1f %.1f\n", frame - start, mapped - start);
    return 0;
}
