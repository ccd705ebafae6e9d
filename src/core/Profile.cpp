#include "Profile.h"

QJsonObject Profile::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("color"), color.isValid() ? color.name() : QString()},
        {QStringLiteral("avatar"), avatar},
        {QStringLiteral("email"), email},
        {QStringLiteral("emailProvider"), emailProvider},
        {QStringLiteral("chromeProfile"), chromeProfile},
    };
}

Profile Profile::fromJson(const QJsonObject &object)
{
    Profile profile;
    profile.id = object.value(QStringLiteral("id")).toString();
    profile.name = object.value(QStringLiteral("name")).toString();
    const QString color = object.value(QStringLiteral("color")).toString();
    if (!color.isEmpty()) {
        profile.color = QColor(color);
    }
    profile.avatar = object.value(QStringLiteral("avatar")).toString();
    profile.email = object.value(QStringLiteral("email")).toString();
    profile.emailProvider = object.value(QStringLiteral("emailProvider")).toString();
    profile.chromeProfile = object.value(QStringLiteral("chromeProfile")).toString();
    return profile;
}

bool Profile::operator==(const Profile &other) const
{
    return id == other.id && name == other.name && color == other.color && avatar == other.avatar &&
           email == other.email && emailProvider == other.emailProvider &&
           chromeProfile == other.chromeProfile;
}
