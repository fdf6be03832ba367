/*
 * Pops the services from the back, because a vector's own destructor promises no order.
 */
#include "editor/state/AttachedServices.h"

AttachedServices::~AttachedServices()
{
    while (!m_services.empty())
        m_services.pop_back();
}
