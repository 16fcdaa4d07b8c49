#pragma once

#include "core/DateTime.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

struct TRekBXML_KomRQ1;
class TOBXML_KomRQ1;

// The documents of the terminals' conversations as the server lists them: one line per
// document, "<DOK>SN;yymmddhhnnss;file</DOK>" for a document the terminal sent, "<DOW>...</DOW>"
// for one the program sent to it. Each document belongs to the message of its vehicle whose time
// is the one carried in the file name.
namespace KomRQ {

enum class TRodzajDokumentu { DOK, DOW };

struct TLiniaDokumentu
{
    std::int32_t SN = 0;
    TDateTime Czas = 0; // the time the server lists (-1 for an empty text, 0 for an impossible one)
    QString Plik;       // the server's file name, whatever it holds
    TRodzajDokumentu Rodzaj = TRodzajDokumentu::DOK;
};

// One value "SN;time;name": the text before the first ";" must be a non-zero whole number, a
// second ";" must follow; the rest is the file name. False (out untouched) otherwise.
bool CzytajWartoscDokumentu(QByteArrayView wartosc, TRodzajDokumentu rodzaj, TLiniaDokumentu &out);
// One answer line: the value of its first "DOK" element, or else of its first "DOW" element.
// False for a line with neither or with a value that does not read.
bool CzytajLinieDokumentu(QByteArrayView linia, TLiniaDokumentu &out);
// Every line that reads, in the answer's order.
std::vector<TLiniaDokumentu> CzytajLinieDokumentow(const QList<QByteArray> &linie);

// The time of the message a document belongs to, 0 when it belongs to none.
// "DOK": a ".ZIP" file (extension upper-cased) belongs to none; otherwise the name is cut at its
// first "." and the last 12 characters of the rest are yymmddhhnnss; a year, month or day of 0,
// a text that is not 12 digits, or an impossible date gives 0.
// "DOW": the time of the attachment name (PomoceEV::RozbierzNazweDokumentu), 0 when it does not
// parse.
TDateTime CzasKomunikatu(const TLiniaDokumentu &d);

// The name shown for a document. "DOK": the file name without its last 17 characters (the "_",
// the 12-digit time and the extension). "DOW": the base name with its extension from the
// attachment name, "xxx.xxx" when the name does not parse.
QString NazwaWyswietlana(const TLiniaDokumentu &d);
QString NazwaWyswietlanaDOK(const QString &plik);

// The time as whole seconds (the date-time rounding rule of core/DateTime.h, then the second it
// falls in). Message times are compared this way: a time read from "yymmddhhnnss" and the same
// time built from a file name are sums of a day and a fraction that need not be the same double.
std::int64_t SekundyCzasu(TDateTime t);

// Every line that belongs to a message (same SN, message time equal to the second) adds its file
// name to the first such message's Dokumenty, unless the name is there already (so that a
// refreshed list adds nothing twice). The number of names added.
int DopasujDokumenty(const std::vector<TLiniaDokumentu> &linie,
                     const std::vector<TRekBXML_KomRQ1 *> &komunikaty);
int DopasujDokumenty(const std::vector<TLiniaDokumentu> &linie, TOBXML_KomRQ1 &tabela);

} // namespace KomRQ
