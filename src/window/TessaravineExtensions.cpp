// The window's call for the "Password Vaults" dialog, kept for the tests that make it: the
// extensions part does the work.
#include "window/Tessaravine.h"

#include "window/parts/ExtensionsPart.h"

void Tessaravine::showExtensionsDialog()
{
    m_extensions->showDialog();
}
