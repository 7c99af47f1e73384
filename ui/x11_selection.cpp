/*
 * Reads the clipboard as a separate X client: it opens a connection, creates a window that is
 * never shown, asks the selection's owner to store the text in a property of that window, and
 * reads the property back. CConnection wraps the connection, the waiting and the property reads,
 * and ReadX11ClipboardText runs the exchange, whose order the protocol dictates. A text comes
 * either as one value or, announced by the type INCR, in parts. The window is not destroyed
 * explicitly, since the server removes it when the connection closes.
 */
#include "ui/x11_selection.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace ui {

namespace {

// xcb allocates replies and events with malloc, so they are released by free and not by delete.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

class CConnection {
public:
    // xcb_connect writes the default screen's number into m_screen. That works because m_screen is
    // declared before m_connection: the other way round, its initialiser would run afterwards and
    // set it back to 0.
    CConnection() : m_connection(xcb_connect(nullptr, &m_screen)) {}
    // xcb_connect returns a connection object even when it fails, so there is always one to
    // release; IsOpen tells the two cases apart.
    ~CConnection() { xcb_disconnect(m_connection); }
    CConnection(const CConnection&) = delete;
    CConnection& operator=(const CConnection&) = delete;

    xcb_connection_t* Get() const { return m_connection; }
    bool IsOpen() const { return xcb_connection_has_error(m_connection) == 0; }

    xcb_window_t Root() const {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < m_screen && screens.rem > 0; ++i) {
            xcb_screen_next(&screens);
        }
        return screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
    }

    xcb_atom_t Atom(const char* name) const {
        // The 0 has the server create the atom if no client has used the name yet.
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_connection, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // The next event of kind (response type) that accept takes, or none by the deadline.
    template <typename Accept>
    Reply<xcb_generic_event_t> WaitFor(std::uint8_t kind, std::chrono::milliseconds timeout,
                                       Accept accept) const {
        // One fixed deadline for the whole wait, so that unrelated events cannot prolong it.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            // Empties the queue before sleeping, because xcb may already have read events from the
            // socket, and poll would not report those. Events that are not accepted are freed
            // here, so a later call cannot find them.
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                Reply<xcb_generic_event_t> held(event, &std::free);
                // The top bit marks an event sent by another client, which is how an owner
                // answers: SelectionNotify, 31, then arrives as 159, and the mask makes it 31
                // again.
                if ((event->response_type & 0x7F) == kind && accept(event)) {
                    return held;
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (!IsOpen() || left.count() <= 0) {
                return {nullptr, &std::free};
            }
            pollfd ready{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            // The result is not needed: after a wake-up, a signal or a timeout the loop looks at
            // the queue and the deadline again.
            poll(&ready, 1, static_cast<int>(left.count()));
        }
    }

    // The property's whole value, deleted from the window as it is read; nullopt on an error.
    std::optional<std::pair<xcb_atom_t, QByteArray>> TakeProperty(xcb_window_t window,
                                                                  xcb_atom_t property) const {
        // The length counts units of four bytes, hence UINT32_MAX / 4. The 1 asks for the
        // deletion, on which a transfer in parts depends.
        const xcb_get_property_cookie_t cookie = xcb_get_property(
            m_connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4);
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(m_connection, cookie, nullptr), &std::free);
        if (!reply) {
            return std::nullopt;
        }
        const auto length = static_cast<qsizetype>(xcb_get_property_value_length(reply.get()));
        return std::pair{
            reply->type,
            QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), length)};
    }

private:
    int m_screen = 0;
    xcb_connection_t* m_connection;
};

}  // namespace

std::optional<QByteArray> ReadX11ClipboardText(std::chrono::milliseconds timeout) {
    const CConnection x;
    if (!x.IsOpen()) {
        return std::nullopt;
    }
    const xcb_window_t root = x.Root();
    if (root == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    const xcb_atom_t clipboard = x.Atom("CLIPBOARD");
    const xcb_atom_t text = x.Atom("UTF8_STRING");
    const xcb_atom_t incremental = x.Atom("INCR");
    const xcb_atom_t property = x.Atom("QUILLARO_PASTE");
    const xcb_window_t window = xcb_generate_id(x.Get());
    // Property changes are selected as the window is created, before the request, so that no part
    // can arrive unnoticed.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(x.Get(), XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    xcb_convert_selection(x.Get(), window, clipboard, text, property, XCB_CURRENT_TIME);
    // Requests wait in xcb's buffer until flushed, and WaitFor does not flush; without this the
    // owner would never be asked.
    xcb_flush(x.Get());

    const auto notified = x.WaitFor(XCB_SELECTION_NOTIFY, timeout, [&](auto* event) {
        return reinterpret_cast<xcb_selection_notify_event_t*>(event)->requestor == window;
    });
    // A property of NONE is the answer when there is no owner or it cannot supply the target.
    if (!notified || reinterpret_cast<xcb_selection_notify_event_t*>(notified.get())->property ==
                         XCB_ATOM_NONE) {
        return std::nullopt;
    }
    auto value = x.TakeProperty(window, property);
    if (!value) {
        return std::nullopt;
    }
    if (value->first != incremental) {
        return std::move(value->second);
    }
    // In parts: each new value of the property is the next part, an empty one the end. Deleting
    // the property (TakeProperty did) asks for the next.
    xcb_flush(x.Get());
    QByteArray bytes;
    for (;;) {
        const auto changed = x.WaitFor(XCB_PROPERTY_NOTIFY, timeout, [&](auto* event) {
            const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
            // The deletion by TakeProperty raises a notice for the same window and property too;
            // its state tells it from a new value.
            return notify->window == window && notify->atom == property &&
                   notify->state == XCB_PROPERTY_NEW_VALUE;
        });
        // The parts received so far are dropped, so that a text cut short is not taken for the
        // whole.
        if (!changed) {
            return std::nullopt;
        }
        auto part = x.TakeProperty(window, property);
        xcb_flush(x.Get());
        if (!part) {
            return std::nullopt;
        }
        if (part->second.isEmpty()) {
            return bytes;
        }
        bytes.append(part->second);
    }
}

}  // namespace ui
