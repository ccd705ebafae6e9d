#pragma once

#include <QByteArray>
#include <QString>

// Checks the signed header of a CRX3 package (the part between the 12-byte preamble and the
// archive). The header is a protocol-buffer message, read here by hand:
//   CrxFileHeader: sha256_with_rsa = 2, sha256_with_ecdsa = 3 (repeated AsymmetricKeyProof),
//                  signed_header_data = 10000 (a serialised SignedData)
//   AsymmetricKeyProof: public_key = 1 (DER SubjectPublicKeyInfo), signature = 2
//   SignedData: crx_id = 1 (16 bytes)
// Each proof signs "CRX3 SignedData", a NUL, the little-endian u32 length of
// signed_header_data, signed_header_data and then the archive.
namespace CrxVerifier {

enum class Outcome {
    Verified,
    BadSignature,   // malformed header, no proof, or a proof that does not verify
    WrongExtension, // no proof's key hashes to crx_id, or crx_id is not the expected id
};

struct Result
{
    Outcome outcome = Outcome::BadSignature;
    QString detail; // for the log
};

// `header` and `archive` are the two parts of the file; `expectedId` is 32 letters a to p.
Result verify(const QByteArray &header, const QByteArray &archive, const QString &expectedId);

// The extension id of a public key: the first 16 bytes of its SHA-256, each nibble written as a
// letter from "a" (0) to "p" (15).
QString extensionIdForKey(const QByteArray &spkiDer);

} // namespace CrxVerifier
