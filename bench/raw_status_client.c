/* The least a command-line call can cost: a C program that connects to the editor's socket,
 * writes the status request line and reads the reply line, and nothing else. Usage:
 * bench_raw_status_client SOCKET-PATH; ends with 0 once a whole reply line has arrived. */
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    static const char request[] = "{\"args\":{},\"cwd\":\"/\",\"id\":1,\"tool\":\"status\"}\n";
    struct sockaddr_un address = {.sun_family = AF_UNIX};
    char reply[65536];
    int fd;
    if (argc < 2 || strlen(argv[1]) >= sizeof address.sun_path)
        return 2;
    strcpy(address.sun_path, argv[1]);
    fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || connect(fd, (struct sockaddr *)&address, sizeof address) != 0)
        return 2;
    if (write(fd, request, sizeof request - 1) != (ssize_t)(sizeof request - 1))
        return 2;
    for (;;) {
        const ssize_t count = read(fd, reply, sizeof reply);
        if (count <= 0)
            return 2;
        if (memchr(reply, '\n', (size_t)count))
            return 0;
    }
}
