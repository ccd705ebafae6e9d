#pragma once

#include <QString>

// The fixed scripts BrowserWidget runs in its pages. Values are passed in only as complete
// literals built with core/PageScript.h, never spliced in as raw text.
namespace BrowserScripts {

// Installs focus tracking once per page (sender of FIELD_FOCUSED, FIELD_BLURRED, FIELD_RECT, and
// FIELD_HISTORY with a submitted form's text fields) and reports a field that already has focus.
// Main world: it talks through the page bridge.
QString fieldTracking();

// Fills window.__tessaravineField with the value of the literal and fires "input" and "change";
// evaluates to "filled" or "no field".
QString fillField(const QString &valueLiteral);

// Isolated world: shows the vault buttons described by the JSON literal inside the focused field,
// their icons tinted for the field's background, and removes them again. A trusted click on a
// button is only recorded; vaultButtonHit evaluates, for a point in CSS pixels, to the manager
// whose button a recorded click was for and that lies under the point (using the click up),
// "pending" when a button lies there but no click has arrived yet, or "none".
QString vaultButtons(const QString &configLiteral);
QString vaultButtonsRemoval();
QString vaultButtonHit(double x, double y);

// Reports the page's text, up to 50 images and completion for the capture key literal, and
// starts the page's own attachment downloads (links with a download attribute).
QString pageCapture(const QString &keyLiteral);

// Isolated world: starts reading the signed-in account's e-mail address and avatar on a known
// web-mail page; accountResult() then evaluates to {email, avatar} (avatar a data: URL) or null
// while the avatar is still being fetched.
QString accountDetection();
QString accountResult();

} // namespace BrowserScripts
