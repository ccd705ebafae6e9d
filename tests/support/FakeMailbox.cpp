#include "FakeMailbox.h"

#include <QJsonDocument>
#include <QUrl>

namespace TestKit {

namespace {

HttpReply unauthorized()
{
    return HttpReply::json(
        R"({"error":{"code":401,"message":"Request had invalid authentication credentials."}})",
        401);
}

HttpReply notFound()
{
    return HttpReply::json(R"({"error":{"code":404,"message":"Requested entity was not found."}})",
                           404);
}

HttpReply jsonReply(const QJsonObject &object)
{
    return HttpReply::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

struct Field
{
    QString name;
    QList<Field> children; // empty: the whole value
};

// Parses "a,b(c,d(e))" from `pos` up to the closing parenthesis of the level (or the end).
QList<Field> parseFields(const QString &text, qsizetype &pos)
{
    QList<Field> fields;
    Field current;
    while (pos < text.size()) {
        const QChar c = text.at(pos++);
        if (c == QLatin1Char('(')) {
            current.children = parseFields(text, pos);
        } else if (c == QLatin1Char(')')) {
            break;
        } else if (c == QLatin1Char(',')) {
            if (!current.name.isEmpty())
                fields.append(current);
            current = Field();
        } else if (!c.isSpace()) {
            current.name += c;
        }
    }
    if (!current.name.isEmpty())
        fields.append(current);
    return fields;
}

QJsonValue filtered(const QJsonValue &value, const QList<Field> &fields);

QJsonObject filteredObject(const QJsonObject &object, const QList<Field> &fields)
{
    QJsonObject out;
    for (const Field &field : fields) {
        if (!object.contains(field.name))
            continue;
        const QJsonValue value = object.value(field.name);
        out.insert(field.name, field.children.isEmpty() ? value : filtered(value, field.children));
    }
    return out;
}

QJsonValue filtered(const QJsonValue &value, const QList<Field> &fields)
{
    if (value.isObject())
        return filteredObject(value.toObject(), fields);
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &element : value.toArray())
            out.append(filtered(element, fields));
        return out;
    }
    return value;
}

} // namespace

FakeMailbox::FakeMailbox(FakeHttpServer &server, const QString &prefix)
    : m_prefix(prefix)
{
    server.routeHandler("GET", prefix + QStringLiteral("/labels"),
                        [this](const HttpRequest &r) { return labels(r); });
    server.routeHandler("POST", prefix + QStringLiteral("/labels"),
                        [this](const HttpRequest &r) { return createLabel(r); });
    server.routeHandler("GET", prefix + QStringLiteral("/messages"),
                        [this](const HttpRequest &r) { return list(r); });
    server.routeHandler("*", prefix + QStringLiteral("/messages/*"),
                        [this](const HttpRequest &r) { return messageRoute(r); });
}

FakeMailbox::Account &FakeMailbox::account(const QByteArray &accessToken)
{
    auto it = m_accounts.find(accessToken);
    if (it == m_accounts.end()) {
        Account account;
        account.labels = {{QStringLiteral("INBOX"), QStringLiteral("INBOX")},
                          {QStringLiteral("UNREAD"), QStringLiteral("UNREAD")}};
        it = m_accounts.insert(accessToken, account);
    }
    return it.value();
}

FakeMailMessage *FakeMailbox::find(const QByteArray &accessToken, const QString &id)
{
    auto it = m_accounts.find(accessToken);
    if (it == m_accounts.end())
        return nullptr;
    for (FakeMailMessage &message : it->messages) {
        if (message.id == id)
            return &message;
    }
    return nullptr;
}

FakeMailbox::Account *FakeMailbox::accountOf(const HttpRequest &request)
{
    const QByteArray header = request.header("authorization");
    if (!header.startsWith("Bearer "))
        return nullptr;
    auto it = m_accounts.find(header.mid(7));
    return it == m_accounts.end() ? nullptr : &it.value();
}

HttpReply FakeMailbox::labels(const HttpRequest &request)
{
    Account *account = accountOf(request);
    if (!account)
        return unauthorized();
    QJsonArray array;
    for (const auto &label : std::as_const(account->labels))
        array.append(QJsonObject{{"id", label.first}, {"name", label.second}});
    return jsonReply(QJsonObject{{"labels", array}});
}

HttpReply FakeMailbox::createLabel(const HttpRequest &request)
{
    Account *account = accountOf(request);
    if (!account)
        return unauthorized();
    const QString name = QJsonDocument::fromJson(request.body).object().value("name").toString();
    if (name.isEmpty())
        return HttpReply::json(R"({"error":{"code":400,"message":"Invalid label name"}})", 400);
    for (const auto &label : std::as_const(account->labels)) {
        if (label.second == name)
            return HttpReply::json(
                R"({"error":{"code":409,"message":"Label name exists or conflicts"}})", 409);
    }
    const QString id = QStringLiteral("Label_%1").arg(m_nextLabel++);
    account->labels.append({id, name});
    return jsonReply(QJsonObject{{"id", id}, {"name", name}, {"type", "user"}});
}

HttpReply FakeMailbox::list(const HttpRequest &request)
{
    Account *account = accountOf(request);
    if (!account)
        return unauthorized();
    const QString q = formValue(request.target, QStringLiteral("q"));
    bool ok = false;
    int pageSize = formValue(request.target, QStringLiteral("maxResults")).toInt(&ok);
    if (!ok || pageSize <= 0)
        pageSize = 100;
    const QString pageToken = formValue(request.target, QStringLiteral("pageToken"));
    int offset = 0;
    if (!pageToken.isEmpty()) {
        if (!pageToken.startsWith(QLatin1String("page-")))
            return HttpReply::json(R"({"error":{"code":400,"message":"Invalid pageToken"}})", 400);
        offset = pageToken.mid(5).toInt();
    }
    QList<const FakeMailMessage *> matching;
    for (const FakeMailMessage &message : std::as_const(account->messages)) {
        if (message.queries.isEmpty() || message.queries.contains(q))
            matching.append(&message);
    }
    QJsonObject reply;
    QJsonArray page;
    for (qsizetype i = offset; i < matching.size() && i < offset + pageSize; ++i)
        page.append(
            QJsonObject{{"id", matching.at(i)->id}, {"threadId", matching.at(i)->threadId}});
    if (!page.isEmpty())
        reply.insert("messages", page);
    if (offset + pageSize < matching.size())
        reply.insert("nextPageToken", QStringLiteral("page-%1").arg(offset + pageSize));
    reply.insert("resultSizeEstimate", int(matching.size()));
    return jsonReply(reply);
}

HttpReply FakeMailbox::messageRoute(const HttpRequest &request)
{
    Account *account = accountOf(request);
    if (!account)
        return unauthorized();
    QString rest = request.path.mid(m_prefix.size() + int(qstrlen("/messages/")));
    const bool modify = rest.endsWith(QLatin1String("/modify"));
    if (modify)
        rest.chop(int(qstrlen("/modify")));
    if (rest.contains(QLatin1Char('/')))
        return notFound();
    FakeMailMessage *message = nullptr;
    for (FakeMailMessage &m : account->messages) {
        if (m.id == rest)
            message = &m;
    }
    if (!message)
        return notFound();

    if (modify) {
        if (request.method != "POST")
            return HttpReply::text("method not allowed\n", 405);
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        QStringList added;
        for (const QJsonValue &id : body.value("addLabelIds").toArray())
            added << id.toString();
        account->modifies.append({message->id, added});
        for (const QString &id : std::as_const(added)) {
            if (!message->labelIds.contains(id))
                message->labelIds.append(id);
        }
        for (const QJsonValue &id : body.value("removeLabelIds").toArray())
            message->labelIds.removeAll(id.toString());
        return jsonReply(QJsonObject{{"id", message->id},
                                     {"threadId", message->threadId},
                                     {"labelIds", QJsonArray::fromStringList(message->labelIds)}});
    }
    if (request.method != "GET")
        return HttpReply::text("method not allowed\n", 405);
    QJsonObject full{{"id", message->id},
                     {"threadId", message->threadId},
                     {"labelIds", QJsonArray::fromStringList(message->labelIds)},
                     {"snippet", message->snippet},
                     {"payload", message->payload},
                     {"sizeEstimate", 1024},
                     {"historyId", "1"},
                     {"internalDate", "1767225600000"}};
    const QString fields = formValue(request.target, QStringLiteral("fields"));
    return jsonReply(fields.isEmpty() ? full : applyFields(full, fields));
}

FakeMailMessage FakeMailbox::message(const QString &id,
                                     const QList<QPair<QString, QString>> &headerPairs,
                                     const QString &plainText)
{
    FakeMailMessage message;
    message.id = id;
    message.threadId = QStringLiteral("t-") + id;
    message.snippet = QStringLiteral("Snippet of ") + id;
    message.labelIds = {QStringLiteral("INBOX")};
    QJsonArray parts{
        part(QStringLiteral("text/html"), "<div>" + plainText.toHtmlEscaped().toUtf8() + "</div>")};
    if (!plainText.isEmpty())
        parts.append(part(QStringLiteral("text/plain"), plainText.toUtf8()));
    message.payload = QJsonObject{{"mimeType", "multipart/alternative"},
                                  {"filename", ""},
                                  {"headers", headers(headerPairs)},
                                  {"body", QJsonObject{{"size", 0}}},
                                  {"parts", parts}};
    return message;
}

QJsonArray FakeMailbox::headers(const QList<QPair<QString, QString>> &pairs)
{
    QJsonArray array;
    for (const auto &pair : pairs)
        array.append(QJsonObject{{"name", pair.first}, {"value", pair.second}});
    return array;
}

QJsonObject FakeMailbox::part(const QString &mimeType, const QByteArray &content)
{
    return QJsonObject{
        {"mimeType", mimeType},
        {"filename", ""},
        {"headers", headers({{"Content-Type", mimeType + "; charset=UTF-8"}})},
        {"body", QJsonObject{{"size", int(content.size())}, {"data", base64Url(content)}}}};
}

QString FakeMailbox::base64Url(const QByteArray &bytes)
{
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QJsonObject FakeMailbox::applyFields(const QJsonObject &object, const QString &fields)
{
    qsizetype pos = 0;
    return filteredObject(object, parseFields(fields, pos));
}

QString FakeMailbox::formValue(const QByteArray &rawTarget, const QString &name)
{
    const qsizetype question = rawTarget.indexOf('?');
    if (question < 0)
        return QString();
    const QList<QByteArray> pairs = rawTarget.mid(question + 1).split('&');
    for (const QByteArray &pair : pairs) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = equals < 0 ? pair : pair.left(equals);
        if (QUrl::fromPercentEncoding(QByteArray(key).replace('+', ' ')) != name)
            continue;
        QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        return QUrl::fromPercentEncoding(value.replace('+', ' '));
    }
    return QString();
}

} // namespace TestKit
