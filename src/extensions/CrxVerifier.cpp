#include "extensions/CrxVerifier.h"

#include <QCryptographicHash>
#include <QList>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace CrxVerifier {

namespace {

constexpr quint64 FieldRsaProof = 2;
constexpr quint64 FieldEcdsaProof = 3;
constexpr quint64 FieldSignedHeaderData = 10000;
constexpr quint64 FieldPublicKey = 1;
constexpr quint64 FieldSignature = 2;
constexpr quint64 FieldCrxId = 1;
constexpr int CrxIdBytes = 16;

// A minimal reader of the protocol-buffer wire format: enough to walk a message, keep the
// length-delimited fields it is asked for and skip every other field.
class WireReader
{
public:
    explicit WireReader(const QByteArray &bytes)
        : m_data(reinterpret_cast<const uchar *>(bytes.constData()))
        , m_size(bytes.size())
    {}

    bool atEnd() const { return m_pos >= m_size; }

    bool readVarint(quint64 *value)
    {
        quint64 result = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (m_pos >= m_size)
                return false;
            const uchar byte = m_data[m_pos++];
            result |= quint64(byte & 0x7f) << shift;
            if (!(byte & 0x80)) {
                *value = result;
                return true;
            }
        }
        return false;
    }

    // Reads one field. For wire type 2 `bytes` receives its content; other types are skipped.
    bool next(quint64 *field, int *wireType, QByteArray *bytes)
    {
        quint64 key = 0;
        if (!readVarint(&key))
            return false;
        *field = key >> 3;
        *wireType = int(key & 7);
        if (*field == 0)
            return false;
        quint64 ignored = 0;
        switch (*wireType) {
        case 0:
            return readVarint(&ignored);
        case 1:
            return skip(8);
        case 5:
            return skip(4);
        case 2: {
            quint64 length = 0;
            if (!readVarint(&length) || length > quint64(m_size - m_pos))
                return false;
            *bytes = QByteArray(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(length));
            m_pos += qsizetype(length);
            return true;
        }
        default: // groups are not used by this format
            return false;
        }
    }

private:
    bool skip(qsizetype count)
    {
        if (count > m_size - m_pos)
            return false;
        m_pos += count;
        return true;
    }

    const uchar *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

struct Proof
{
    QByteArray publicKey;
    QByteArray signature;
    int keyType = EVP_PKEY_NONE; // what the field it came in promises
};

bool parseProof(const QByteArray &bytes, int keyType, Proof *proof)
{
    WireReader reader(bytes);
    proof->keyType = keyType;
    while (!reader.atEnd()) {
        quint64 field = 0;
        int wireType = 0;
        QByteArray value;
        if (!reader.next(&field, &wireType, &value))
            return false;
        if (wireType != 2)
            continue;
        if (field == FieldPublicKey)
            proof->publicKey = value;
        else if (field == FieldSignature)
            proof->signature = value;
    }
    return !proof->publicKey.isEmpty() && !proof->signature.isEmpty();
}

struct PkeyDeleter
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct MdCtxDeleter
{
    void operator()(EVP_MD_CTX *ctx) const { EVP_MD_CTX_free(ctx); }
};

bool verifyProof(const Proof &proof, const QByteArray &signedPrefix, const QByteArray &archive)
{
    const auto *der = reinterpret_cast<const unsigned char *>(proof.publicKey.constData());
    std::unique_ptr<EVP_PKEY, PkeyDeleter> key(d2i_PUBKEY(nullptr, &der, proof.publicKey.size()));
    if (!key || EVP_PKEY_get_base_id(key.get()) != proof.keyType)
        return false;
    std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> ctx(EVP_MD_CTX_new());
    // RSA keys verify PKCS#1 v1.5, the default padding; EC keys a DER-encoded ECDSA signature.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1)
        return false;
    if (EVP_DigestVerifyUpdate(ctx.get(), signedPrefix.constData(), size_t(signedPrefix.size())) !=
            1 ||
        EVP_DigestVerifyUpdate(ctx.get(), archive.constData(), size_t(archive.size())) != 1)
        return false;
    return EVP_DigestVerifyFinal(
               ctx.get(), reinterpret_cast<const unsigned char *>(proof.signature.constData()),
               size_t(proof.signature.size())) == 1;
}

QString idFromBytes(const QByteArray &bytes)
{
    QString id;
    id.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const uchar byte = uchar(c);
        id.append(QLatin1Char(char('a' + (byte >> 4))));
        id.append(QLatin1Char(char('a' + (byte & 0x0f))));
    }
    return id;
}

Result failure(Outcome outcome, const QString &detail)
{
    return Result{outcome, detail};
}

} // namespace

QString extensionIdForKey(const QByteArray &spkiDer)
{
    return idFromBytes(
        QCryptographicHash::hash(spkiDer, QCryptographicHash::Sha256).left(CrxIdBytes));
}

Result verify(const QByteArray &header, const QByteArray &archive, const QString &expectedId)
{
    QList<Proof> proofs;
    QByteArray signedHeaderData;
    bool haveSignedHeaderData = false;
    WireReader reader(header);
    while (!reader.atEnd()) {
        quint64 field = 0;
        int wireType = 0;
        QByteArray value;
        if (!reader.next(&field, &wireType, &value))
            return failure(Outcome::BadSignature, QStringLiteral("malformed header"));
        if (wireType != 2)
            continue;
        if (field == FieldRsaProof || field == FieldEcdsaProof) {
            Proof proof;
            if (!parseProof(value, field == FieldRsaProof ? EVP_PKEY_RSA : EVP_PKEY_EC, &proof))
                return failure(Outcome::BadSignature, QStringLiteral("malformed key proof"));
            proofs.append(proof);
        } else if (field == FieldSignedHeaderData) {
            signedHeaderData = value;
            haveSignedHeaderData = true;
        }
    }
    if (!haveSignedHeaderData)
        return failure(Outcome::BadSignature, QStringLiteral("no signed header data"));
    if (proofs.isEmpty())
        return failure(Outcome::BadSignature, QStringLiteral("no key proof"));

    QByteArray signedPrefix("CRX3 SignedData", 15);
    signedPrefix.append('\0');
    const quint32 length = quint32(signedHeaderData.size());
    for (int shift = 0; shift < 32; shift += 8)
        signedPrefix.append(char((length >> shift) & 0xff));
    signedPrefix.append(signedHeaderData);

    // Every proof must hold, the store's own publisher proof included when it is present.
    for (int i = 0; i < proofs.size(); ++i) {
        if (!verifyProof(proofs.at(i), signedPrefix, archive))
            return failure(Outcome::BadSignature,
                           QStringLiteral("key proof %1 does not verify").arg(i + 1));
    }

    QByteArray crxId;
    WireReader signedData(signedHeaderData);
    while (!signedData.atEnd()) {
        quint64 field = 0;
        int wireType = 0;
        QByteArray value;
        if (!signedData.next(&field, &wireType, &value))
            return failure(Outcome::BadSignature, QStringLiteral("malformed signed header data"));
        if (wireType == 2 && field == FieldCrxId)
            crxId = value;
    }
    if (crxId.size() != CrxIdBytes)
        return failure(Outcome::WrongExtension, QStringLiteral("no crx_id"));

    bool keyMatches = false;
    for (const Proof &proof : proofs) {
        if (QCryptographicHash::hash(proof.publicKey, QCryptographicHash::Sha256)
                .left(CrxIdBytes) == crxId) {
            keyMatches = true;
            break;
        }
    }
    if (!keyMatches)
        return failure(Outcome::WrongExtension, QStringLiteral("no key proof for crx_id"));
    const QString id = idFromBytes(crxId);
    if (id != expectedId)
        return failure(Outcome::WrongExtension, QStringLiteral("package of %1").arg(id));
    return Result{Outcome::Verified, QString()};
}

} // namespace CrxVerifier
