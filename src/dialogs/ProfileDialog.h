#pragma once

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "account/EmailProviderService.h"
#include "core/AppInfo.h"
#include "core/Profile.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class QWidget;
class ProfileManager;

// What the profile dialog asks its opener to do; read after exec() whatever exec() returned.
struct ProfileDialogResult
{
    int action = 0;       // 0 nothing, 1 save, 2 delete
    QString name;         // trimmed, never empty when action is 1
    QString email;        // trimmed; in the edit modes the stored e-mail, unchanged
    QString provider;     // the provider picker's key (create mode); empty when it was not shown
    QString webmailUrl;   // trimmed, only for the generic provider with its field on screen
    QColor color;         // invalid when none was selected
    int position = -1;    // new index in the profile list; -1 when unchanged
    QStringList appOrder; // app ids in the new order; empty when unchanged
    QString avatar;       // a new avatar as a PNG data URL; empty when none was chosen
};

// Turns a stored avatar text (a "data:" URL or a file path) into a picture; null when it does
// not load.
QPixmap loadAvatarPixmap(const QString &avatar);

// The modal dialog that creates a profile or edits one. It changes no store: its opener applies
// result() afterwards.
class ProfileDialog : public QDialog
{
    Q_OBJECT

public:
    static const QList<QColor> PROFILE_COLORS; // 20 colours, two rows of ten
    // Typing pauses this long before an unknown domain is looked up.
    static constexpr int detectionDebounceMs = 400;
    static constexpr int maxAvatarSide = 256;
    // Beyond this the picker is offered although no answer came (another caller of the shared
    // service may have started a lookup that abandoned the dialog's).
    static int detectionLimitMs(EmailProviderService::Resolver resolver);

    // Create mode.
    ProfileDialog(ProfileManager *profiles, EmailProviderService *providers,
                  QWidget *parent = nullptr);
    // Edit mode.
    ProfileDialog(ProfileManager *profiles, const QString &profileId, QWidget *parent = nullptr);
    // Edit mode with the order of the profile's apps.
    ProfileDialog(ProfileManager *profiles, const QString &profileId, const QList<AppInfo> &apps,
                  QWidget *parent = nullptr);

    // Named apart from QDialog::result(), the exec() code.
    ProfileDialogResult profileResult() const { return m_result; }
    QColor selectedColor() const { return m_selectedColor; }
    QString avatarData() const { return m_avatarData; }

    // A size x size picture of `pixmap` cut to a circle (transparent outside).
    static QPixmap buildCircularAvatar(const QPixmap &pixmap, int size);
    // The largest centred square of the image, at most maxAvatarSide wide, as a PNG data URL;
    // empty for a null image.
    static QString avatarDataFromImage(const QImage &image);
    // Reads an image file as the new avatar; false (nothing changed) when it is not an image.
    bool setAvatarFromFile(const QString &path);

private slots:
    void onSaveClicked();
    void onDeleteClicked();
    void onChangeAvatarClicked();

private:
    ProfileDialog(ProfileManager *profiles, EmailProviderService *providers,
                  const QString &profileId, const QList<AppInfo> &apps, bool withAppOrder,
                  QWidget *parent);

    bool isCreateMode() const { return m_createMode; }
    void setupUI();
    void setupAvatarPicker(QVBoxLayout *layout);
    void setupColorPicker(QVBoxLayout *layout);
    void setupProviderRow(QVBoxLayout *layout);
    void setupAppOrder(QVBoxLayout *layout);

    void onEmailChanged(const QString &text);
    void startMxDetection();
    void setDetectedProvider(const QString &providerKey, const QString &displayName);
    void onProviderDetected(const QString &email, const EmailProviderInfo &info);
    void onDetectionFailed(const QString &email);
    void showProviderPicker();
    void updateWebmailRowVisibility();
    void updateColorSelection(int index);
    void refreshAvatarPreview();
    void updateSaveEnabled();
    QString swatchStyle(const QColor &color, bool selected) const;

    ProfileManager *m_profiles = nullptr;
    QPointer<EmailProviderService> m_providers;
    QString m_profileId;
    Profile m_profile;
    QList<AppInfo> m_apps;
    bool m_createMode = false;
    bool m_withAppOrder = false;

    ProfileDialogResult m_result;
    QColor m_selectedColor;
    QString m_avatarData;
    QSet<QString> m_usedColors;            // QColor::name() upper-cased
    QHash<QString, Profile> m_colorOwners; // colour name -> profile using it (the last one wins)
    int m_startPosition = 0;

    QLineEdit *m_nameEdit = nullptr;
    QLineEdit *m_emailEdit = nullptr;
    QWidget *m_providerRow = nullptr;
    QLabel *m_providerStatus = nullptr;
    QComboBox *m_providerPicker = nullptr;
    bool m_providerChosen = false; // picked in the list by the person, not by a lookup
    QLabel *m_webmailLabel = nullptr;
    QLineEdit *m_webmailEdit = nullptr;
    QList<QPushButton *> m_swatches;
    QPushButton *m_avatarButton = nullptr;
    QLabel *m_avatarHint = nullptr;
    QComboBox *m_positionCombo = nullptr;
    QListWidget *m_appOrderList = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_deleteButton = nullptr;

    QTimer m_detectionDebounce;
    QTimer m_detectionLimit;  // gives up on an answer that never comes
    QString m_detectingEmail; // the address whose MX answer the dialog waits for
};
