#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;
struct LastPassEntryDetails;

// The details page of one LastPass entry in the vault popup: Group, Username, Password, URL,
// Notes and Last modified, each only when present, with copy buttons. It never talks to the
// password manager. Names and values are shown as plain text. The password leaves the widget
// only through its Copy button (SecureClipboard::copySecret); its field takes no focus,
// selection or context menu.
class VaultEntryDetails : public QWidget
{
    Q_OBJECT
public:
    explicit VaultEntryDetails(QWidget *parent = nullptr);

    void setDetails(const LastPassEntryDetails &details);
    // Clears the page and shows `message` in red; the fill button is hidden until setDetails().
    void setError(const QString &message);
    void clear();

    QString entryId() const { return m_entryId; }

    static QPushButton *createCopyButton(const QString &value, bool secret);

Q_SIGNALS:
    void backRequested();
    // "Fill on this page" while an entry is shown.
    void fillRequested(const QString &entryId);

private:
    void addCaption(const QString &text);
    void addInfoField(const QString &caption, const QString &value);
    void addTextField(const QString &caption, const QString &value);
    void addPasswordField(const QString &password);
    void addNotesField(const QString &notes);
    QWidget *valueRow(QWidget *value, const QList<QPushButton *> &buttons,
                      Qt::Alignment buttonAlignment = {});

    QString m_entryId;
    QLabel *m_title = nullptr;
    QVBoxLayout *m_content = nullptr;
    QPushButton *m_fillButton = nullptr;
};
