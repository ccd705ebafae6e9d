#include "window/Tessaravine.h"

#include "google/CalendarService.h"
#include "google/ContactsService.h"

// Both services live as long as the window. They start from the assistant's connection list;
// until that lands nothing polls or fetches. fetchError and contactsFetched have no receiver, and
// the chat brings the receivers of the write, search and contact signals with it.
void Tessaravine::createGoogleServices()
{
    m_calendarService = new CalendarService(m_accountManager, this);
    m_contactsService = new ContactsService(m_accountManager, this);
}
