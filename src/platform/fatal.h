// The platform layer's fatal errors (a bad event script, a script that ends
// while a key is awaited). The program's own fatal error, which cleans up
// above this layer, takes them over by registering itself.
#ifndef ZEL_PLATFORM_FATAL_H
#define ZEL_PLATFORM_FATAL_H

// Formats the message and hands it to the registered handler; without one,
// prints it and ends the program with exit code 5. Never returns.
[[noreturn]] void I_Error(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// The function that ends the program with a message; it must not return.
void I_SetErrorHandler(void (*handler)(const char *message));

#endif
