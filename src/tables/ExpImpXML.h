#pragma once

#include "core/DateTime.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// The four server commands of the generic table exchange, as the tables call them. The default
// goes to the fleet server through the server access; tests install their own.
class TWymianaTabel
{
public:
    virtual ~TWymianaTabel() = default;

    // What a table fetch asks for (PobierzZSerwera): dates of 0 or less and empty texts are left
    // out of the request.
    struct TPobranie
    {
        std::int32_t typ = 0;
        std::int32_t szczeg = 1;
        QByteArray sn;
        QByteArray xid;
        TDateTime dod = 0, ddo = 0, xdod = 0;
        bool spakowane = false;
    };

    // EksportujNaSerwer with the re-tagged record lines; on 200 the answer text.
    virtual int EksportujNaSerwer(std::int32_t typ, const QList<QByteArray> &lines,
                                  QByteArray &answer) = 0;
    // PobierzZSerwera; on 200 the answer text (inflated for the packed form). Plain: the HTTP
    // status, 211 on an exception. Packed: 200, 1 not inflatable, 2 status not 200, 253 an
    // exception while inflating, 255 any other error.
    virtual int PobierzZSerwera(const TPobranie &request, QByteArray &answer) = 0;
    virtual int UsunZSerwera(std::int32_t typ, QByteArrayView ids) = 0;
    virtual int UsunZSerweraSN(std::int32_t typ, QByteArrayView key) = 0;
};

// The exchange in use: the one installed, else the server access's, which the start-up installs
// (the server access lies above the tables); with neither, every request answers 212.
TWymianaTabel &wymianaTabel();
void ustawWymianeTabel(TWymianaTabel *exchange); // not owned; nullptr: back to the server
void ustawWymianeSerwera(TWymianaTabel *exchange); // not owned

// The exchange unit: table text to server requests and answers back to table text. No state.
namespace ExpImpXML {

// Replaces every occurrence in every line.
void ZamienWLiniach(QByteArrayView find, QByteArrayView replacement, QList<QByteArray> &lines);

// Sends the record lines (re-tagged to <RK> in place) with EksportujNaSerwer; on 200 gives the
// stamp of the answer's XDATA line (0 without one) and the values of its R lines.
int EksportujRekordy(std::int32_t typ, QByteArrayView tag, QList<QByteArray> &lines,
                     QList<QByteArray> &r, TDateTime &stamp);

// Fetches records with PobierzZSerwera; on 200 the answer text with <RK> turned back into the
// record tag (the caller's text is untouched otherwise).
int ImportujRekordy(std::int32_t typ, QByteArrayView tag, std::int32_t szczeg, const QString &sn,
                    const QString &xid, TDateTime od, TDateTime do_, TDateTime xdod,
                    QByteArray &answer, bool spakowane);
int ImportujRekordy(std::int32_t typ, QByteArrayView tag, std::int32_t szczeg, const QString &sn,
                    const QString &xid, TDateTime od, TDateTime do_, TDateTime xdod,
                    QList<QByteArray> &answer, bool spakowane);

int UsunRekordZSerwera(std::int32_t typ, const QByteArray &ids);
int UsunRekordySNZSerwera(std::int32_t typ, const QString &key);

// The pieces of an R value: the server's identifier and the one sent are the last two
// ";"-separated fields; the name is the text before them (nullopt without two ";").
std::int32_t IdSerweraZR(QByteArrayView r);
std::int32_t IdWyslanyZR(QByteArrayView r);
std::optional<QByteArray> NazwaZR(QByteArrayView r);
// The two identifiers read as the tables whose names hold a ";" read them (zones, fuel invoices):
// the digits at the start of the field, no sign, 0 when the field does not begin with a digit.
// Counted from the end, so that a ";" in the name cannot shift them.
std::int32_t IdSerweraZRBezZnaku(QByteArrayView r);
std::int32_t IdWyslanyZRBezZnaku(QByteArrayView r);

// How editors report an exchange: text and caption of the warning box.
struct TKomunikat
{
    QString tekst;
    QString tytul;
};
std::optional<TKomunikat> KomunikatEksportu(int status); // nothing for 1 (nothing to send)
TKomunikat KomunikatImportu(int status);
void PokazWynikEksportu(int status);
void PokazWynikImportu(int status);

} // namespace ExpImpXML

// The import options of ExpImpXML.cfg in the program folder: whether an import takes records
// changed on the server, and whether it overwrites records changed here.
struct TOpcjeImportuXML
{
    bool AutoImport_ModSer = true;
    bool AutoImport_ModLocal = false;

    static QString plik();
    // The file's values, the defaults for a missing file or line.
    static TOpcjeImportuXML wczytaj();
    static TOpcjeImportuXML zTekstu(const QByteArray &text);
    QByteArray tekst() const;
    // Rewrites the file as a whole; false when it could not be written.
    bool zapisz() const;
};
