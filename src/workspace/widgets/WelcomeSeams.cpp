/*
 * Holds the shared table in a function-local static, built on first call.
 */
#include "WelcomeSeams.h"

WelcomeSeams &welcomeSeams()
{
    static WelcomeSeams seams;
    return seams;
}
