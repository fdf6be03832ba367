/*
 * Plays the source side of a drag and drop over a private xcb connection, so a test can drop files
 * on a window without a file manager. The class owns the connection, a tiny window and the
 * sending, waiting and answering. The drop function runs the exchange in order: it interns atoms,
 * takes the selection, announces the drag and its position, then loops over incoming events. In
 * that loop a data request is answered whenever it comes, a status leads to the drop or to
 * leaving, and a finish ends the exchange. The source must outlive the loop, because its window
 * owns the selection the target reads from.
 */
#include "XdndSource.h"

#include <QDeadlineTimer>

#include <xcb/xcb.h>

#include <poll.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace desktop {

namespace {

constexpr quint32 xdndVersion = 5;

struct FreeDeleter
{
    // xcb hands out replies and events as malloc memory, so they go back through free; delete
    // would be wrong here.
    void operator()(void *pointer) const { std::free(pointer); }
};
template<class T> using Reply = std::unique_ptr<T, FreeDeleter>;

class Source
{
public:
    // xcb_connect gives a connection object even when it fails, so failure shows only through the
    // error check. The early return then leaves both window ids at none, and callers must ask
    // usable() before going on.
    Source()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_window = xcb_generate_id(m_connection);
        // An input-only window has depth 0 and draws nothing. It is never mapped: it serves only
        // as the selection's owner and as the sender id in the messages.
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    }

    // Closing the connection also destroys the window, and the selection loses its owner with it.
    ~Source() { xcb_disconnect(m_connection); }

    bool usable() const { return xcb_connection_has_error(m_connection) == 0; }

    // Waits for the server's reply. The 0 asks the server to create the atom if it doesn't exist
    // yet; a failed request gives XCB_ATOM_NONE.
    xcb_atom_t atom(const char *name)
    {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr));
        return reply ? reply->atom : XCB_ATOM_NONE;
    }

    void own(xcb_atom_t selection)
    {
        xcb_set_selection_owner(m_connection, m_window, selection, XCB_CURRENT_TIME);
    }

    // With an empty event mask the server delivers the event to the client that created the target
    // window, whatever that client has selected.
    void send(xcb_window_t target, xcb_atom_t type, std::array<quint32, 5> data)
    {
        // Zeroed first, because the event goes out as raw bytes and unset fields would carry stack
        // contents.
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = target;
        message.type = type;
        for (size_t i = 0; i < data.size(); ++i)
            message.data.data32[i] = data[i];
        xcb_send_event(m_connection, 0, target, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(m_connection);
    }

    // The next event, or none once the deadline has passed.
    Reply<xcb_generic_event_t> next(const QDeadlineTimer &deadline)
    {
        while (true) {
            if (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
                return Reply<xcb_generic_event_t>(event);
            // Checked after the queue, so an event that has already arrived is still returned at
            // the deadline. A broken connection ends the wait early.
            if (deadline.hasExpired() || !usable())
                return nullptr;
            pollfd descriptor {xcb_get_file_descriptor(m_connection), POLLIN, 0};
            // At least 1 ms, since the deadline may pass between the check above and this call.
            // The loop then looks at the queue and the deadline again, whatever ended the poll.
            poll(&descriptor, 1, int(qMax<qint64>(1, deadline.remainingTime())));
        }
    }

    // Gives the requested data when the target is `offered`, or refuses the request.
    void answer(const xcb_selection_request_event_t &request, xcb_atom_t offered, const QByteArray &data)
    {
        xcb_selection_notify_event_t notify {};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = XCB_ATOM_NONE;
        if (request.target == offered) {
            // Older requestors may name no property; the convention is then to use the target atom
            // as the property's name.
            const xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, offered, 8,
                                quint32(data.size()), data.constData());
            // Set only once the data is written. Left at none, the notification tells the
            // requestor that the conversion was refused.
            notify.property = property;
        }
        xcb_send_event(m_connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&notify));
        xcb_flush(m_connection);
    }

    xcb_window_t window() const { return m_window; }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_window_t m_window = XCB_WINDOW_NONE;
};

QByteArray uriList(const QList<QUrl> &files)
{
    QByteArray list;
    for (const QUrl &file : files)
        list += file.toEncoded() + "\r\n";
    return list;
}

} // namespace

// Both flags stay false when there is no display or no status in time. Accepted without finished
// means that the drop was sent, but the target reported failure or nothing before the deadline.
DropOutcome dropFiles(const QList<QUrl> &files, quint32 target, QPoint point, int timeoutMs)
{
    DropOutcome outcome;
    Source source;
    if (!source.usable())
        return outcome;
    const QDeadlineTimer deadline(timeoutMs);
    const xcb_atom_t uriListType = source.atom("text/uri-list");
    const xcb_atom_t selection = source.atom("XdndSelection");
    const xcb_atom_t status = source.atom("XdndStatus");
    const xcb_atom_t finished = source.atom("XdndFinished");
    const xcb_atom_t copy = source.atom("XdndActionCopy");
    // Taken before the target hears of the drag, so that it finds an owner whenever it asks for
    // the data.
    source.own(selection);
    const quint32 from = source.window();
    // The version sits in the top byte: 5 << 24 is 0x05000000. The clear lowest bit says that the
    // types fit in the three slots that follow, of which only the first is used.
    source.send(target, source.atom("XdndEnter"), {from, xdndVersion << 24, uriListType, 0, 0});
    // The point is packed with x in the upper and y in the lower 16 bits, so (100, 50) becomes
    // 6553650. Both coordinates must fit in 16 bits without a sign.
    source.send(target, source.atom("XdndPosition"),
                {from, 0, quint32(point.x()) << 16 | quint32(point.y()), XCB_CURRENT_TIME, copy});
    const QByteArray data = uriList(files);
    bool dropped = false;
    while (Reply<xcb_generic_event_t> event = source.next(deadline)) {
        // The top bit marks events sent by another client, as the target's status and finish are;
        // without the mask they would match no kind.
        const uint8_t kind = event->response_type & 0x7f;
        if (kind == XCB_SELECTION_REQUEST) {
            source.answer(*reinterpret_cast<xcb_selection_request_event_t *>(event.get()), uriListType, data);
            continue;
        }
        if (kind != XCB_CLIENT_MESSAGE)
            continue;
        const auto &message = *reinterpret_cast<xcb_client_message_event_t *>(event.get());
        // A target may send further statuses; after the drop they are ignored, so XdndDrop goes
        // out once.
        if (message.type == status && !dropped) {
            outcome.accepted = (message.data.data32[1] & 1) != 0;
            if (!outcome.accepted) {
                source.send(target, source.atom("XdndLeave"), {from, 0, 0, 0, 0});
                return outcome;
            }
            source.send(target, source.atom("XdndDrop"), {from, 0, XCB_CURRENT_TIME, 0, 0});
            dropped = true;
        } else if (message.type == finished) {
            // The lowest bit says whether the target carried the drop out, so a finish without it
            // ends the wait with the flag still false.
            outcome.finished = (message.data.data32[1] & 1) != 0;
            return outcome;
        }
    }
    return outcome;
}

} // namespace desktop
