#pragma once

// Whether the window system blends translucent windows with what lies below them. A plain X
// server with a window manager and no compositor shows what a window leaves translucent as
// black, so windows with a soft shadow or rounded corners paint themselves opaque there.
namespace WindowCompositing {

// True on Wayland and on X while a compositing manager holds the screen's selection; false on
// X without one and on platforms that show no windows (offscreen). Asked again at most once a
// second, since a compositor can start or stop at any time.
bool translucencyShown();

} // namespace WindowCompositing
