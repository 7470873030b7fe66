// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// A session manager of the X11 kind (XSMP), as small as a test needs, for the one client that
// connects: it prints its address for $SESSION_MANAGER, then "registered" once the client has
// registered and answered the first request to save; on "save" from its input it asks the
// client to save for the end of the session, with no question allowed, and prints "saved" once
// the client says it is done; on "die" it tells the client to end, and ends when the client has
// gone.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

SmsConn client = nullptr;
int saves_done = 0;
bool client_gone = false;

Bool any_host(char*) {
    return True;
}

Status register_client(SmsConn connection, SmPointer, char*) {
    char* id = SmsGenerateClientID(connection);
    SmsRegisterClientReply(connection, id);
    std::free(id);
    // A new client is asked to save once at once, as the protocol has it.
    SmsSaveYourself(connection, SmSaveLocal, False, SmInteractStyleNone, False);
    return 1;
}

void save_yourself_done(SmsConn, SmPointer, Bool success) {
    std::printf(saves_done++ == 0 ? "registered\n" : "saved %d\n", int(success));
    std::fflush(stdout);
}

void interact_request(SmsConn connection, SmPointer, int) {
    // Nothing may be asked at this end of the session.
    SmsInteract(connection);
}

void close_connection(SmsConn connection, SmPointer, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    SmsCleanUp(connection);
    client_gone = true;
}

void set_properties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}

void delete_properties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void get_properties(SmsConn connection, SmPointer) {
    SmsReturnProperties(connection, 0, nullptr);
}

void nothing(SmsConn, SmPointer) {}
void nothing_with(SmsConn, SmPointer, Bool) {}
void phase2(SmsConn connection, SmPointer) {
    SmsSaveYourselfPhase2(connection);
}
void save_request(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

Status new_client(SmsConn connection, SmPointer, unsigned long* mask, SmsCallbacks* callbacks,
                  char**) {
    client = connection;
    std::memset(callbacks, 0, sizeof *callbacks);
    callbacks->register_client.callback = register_client;
    callbacks->interact_request.callback = interact_request;
    callbacks->interact_done.callback = nothing_with;
    callbacks->save_yourself_request.callback = save_request;
    callbacks->save_yourself_phase2_request.callback = phase2;
    callbacks->save_yourself_done.callback = save_yourself_done;
    callbacks->close_connection.callback = close_connection;
    callbacks->set_properties.callback = set_properties;
    callbacks->delete_properties.callback = delete_properties;
    callbacks->get_properties.callback = get_properties;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    (void)nothing;
    return 1;
}

} // namespace

int main() {
    char error[256] = {};
    if (!SmsInitialize("Velmo", "1.0", new_client, nullptr, any_host, sizeof error, error)) {
        std::fprintf(stderr, "session manager: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error) || count == 0) {
        std::fprintf(stderr, "session manager: %s\n", error);
        return 1;
    }
    for (int i = 0; i < count; ++i)
        IceSetHostBasedAuthProc(listeners[i], any_host);
    char* address = IceComposeNetworkIdList(count, listeners);
    std::printf("%s\n", address);
    std::fflush(stdout);
    std::free(address);

    std::vector<IceConn> connections;
    std::string input;
    while (!client_gone) {
        std::vector<pollfd> waits{{STDIN_FILENO, POLLIN, 0}};
        for (int i = 0; i < count; ++i)
            waits.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        for (IceConn connection : connections)
            waits.push_back({IceConnectionNumber(connection), POLLIN, 0});
        if (::poll(waits.data(), waits.size(), -1) < 0)
            return 1;
        if (waits[0].revents & (POLLIN | POLLHUP)) {
            char bytes[64];
            const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
            if (got <= 0)
                return 1;
            input.append(bytes, size_t(got));
            for (std::size_t end; (end = input.find('\n')) != std::string::npos;) {
                const std::string command = input.substr(0, end);
                input.erase(0, end + 1);
                if (command == "save" && client)
                    SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleNone, False);
                if (command == "die" && client)
                    SmsDie(client);
            }
        }
        for (int i = 0; i < count; ++i) {
            if (!(waits[1 + i].revents & POLLIN))
                continue;
            IceAcceptStatus status;
            IceConn connection = IceAcceptConnection(listeners[i], &status);
            if (!connection)
                continue;
            while (IceConnectionStatus(connection) == IceConnectPending)
                IceProcessMessages(connection, nullptr, nullptr);
            if (IceConnectionStatus(connection) == IceConnectAccepted)
                connections.push_back(connection);
            else
                IceCloseConnection(connection);
        }
        for (std::size_t i = 0; i < connections.size(); ++i) {
            if (!(waits[1 + count + i].revents & (POLLIN | POLLHUP)))
                continue;
            if (IceProcessMessages(connections[i], nullptr, nullptr) == IceProcessMessagesIOError) {
                IceCloseConnection(connections[i]);
                connections.erase(connections.begin() + long(i));
                client_gone = true;
                break;
            }
        }
    }
    return 0;
}
