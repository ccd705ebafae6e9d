#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

class QHBoxLayout;
class QLineEdit;
class QPushButton;

// The strip above the web view: back, forward and reload, the address field, the bookmark star
// and, while the user browses the web store to install an extension, an install button that
// floats over the right end of the address field. It holds no browser: it shows the address it
// is given and turns the user's input into request signals.
class NavBar : public QWidget
{
    Q_OBJECT

public:
    explicit NavBar(QWidget *parent = nullptr);

    // Host of the search engine that typed text without an address form goes to.
    static QString searchHost();
    // The extension web store's home page: TSV_WEBSTORE_URL, else the setting "webStoreUrl", else
    // "https://chromewebstore.google.com". Only https addresses are taken.
    static QUrl webStoreUrl();
    // Host of the extension web store (with ":<port>" when its address names one); the install
    // button shows on its "/detail/" pages.
    static QString webStoreHost();

    // The address to load for typed text: an empty string for blank text, the text itself for a
    // full http or https address, "https://" + text for a domain name, "http://" + text for a
    // local host form (localhost, a loopback address, a bare host with a port), and otherwise a
    // search for the text.
    static QString normalizeInput(const QString &text);

    // Always replaces the text (callers skip it while isEditingAddress() is true). Keeps a full
    // selection when the field has focus, and shows the install button only on a web-store
    // detail page while browsing for an extension.
    void setUrl(const QString &url);
    QString url() const;
    void focusAddressBar();
    // True while the field has focus and holds text the user changed since it was last set.
    bool isEditingAddress() const;

    void setBrowsingForExtension(bool browsing);
    bool isBrowsingForExtension() const { return m_browsingForExtension; }
    // Puts the install button back to its idle text and enables it; visibility is unchanged.
    void resetInstallButtonState();
    void updateInstallButtonPosition();
    void applyTheme();

signals:
    void navigateRequested(const QString &url);
    void backRequested();
    void forwardRequested();
    void refreshRequested();
    void addBookmarkRequested();
    // Sent once per click: the button stays disabled until resetInstallButtonState().
    void installExtensionRequested(const QString &url);

public slots:
    void onAddressBarReturnPressed();
    void onInstallExtensionClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUI();
    QString installButtonStyle() const;

    QHBoxLayout *m_layout = nullptr;
    QPushButton *m_backBtn = nullptr;
    QPushButton *m_forwardBtn = nullptr;
    QPushButton *m_refreshBtn = nullptr;
    QLineEdit *m_addressBar = nullptr;
    QPushButton *m_bookmarkBtn = nullptr;
    QPushButton *m_installBtn = nullptr;
    bool m_browsingForExtension = false;
};
