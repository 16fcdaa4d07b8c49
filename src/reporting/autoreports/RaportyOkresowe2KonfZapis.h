#pragma once

// The writing of an automatic-report definition folder from the state of the configuration
// window "Konfiguracja raportów okresowych", its pack `defautorp.xtr` and its upload
// (DefAutoRaport). The window fills TStanDefinicjiAR from its controls and calls these; nothing
// here shows a message: every failure comes back with its reason for the window to tell.
//
// `opis.txt` holds the account's login and password in clear, because the server needs them to
// run the report. Until the upload ends they are on disk, so `TempAutoRP/` is kept readable by its
// owner only, and `opis.txt` and the pack are created that way wherever they are written.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The window's controls as the writer reads them.
struct TStanDefinicjiAR
{
    QString Typ;                              // cbRaport: the report type text
    std::vector<std::int32_t> Podmioty;       // vehicle ids, or driver ids for "Raport czasu pracy"
    QStringList Adresy;                       // eAdresy, in the list's order
    QStringList TrescNaKoncu;                 // the footer lines
    bool Miesieczny = true;                   // rbMies
    bool RazNaMiesiac = true;                 // rbMiesMies
    bool RazNaDwaTygodnie = false;            // rbMies2Tyg (else rbMiesTyg, once a week)
    QString Opoznienie = QStringLiteral("0"); // eOpozWys, in days
    bool Dzienny = false;                     // rbDzien
    std::array<bool, 7> Dni{};                // cbPn..cbNd, Monday first
    bool OstatniaDoba = true;                 // rbZakrDoba (else rbZakrTydz)
    bool PDF = false;
    bool CSV = false;
    QString NazwaWiadomosci;                // eNazwa
    bool NieAktualizujKonfiguracji = false; // cbNieAktualizujKonfRap
};

// What the writer takes from the world; an empty member keeps the default: the vehicle base's
// serial numbers, the credential text of the current server template, the report types' copies of
// their settings (RodzinyAutoRaportow::ZnajdzKopieOpcji), the upload through a TOXMLDataBin.
struct TUslugiDefinicjiAR
{
    std::function<std::int32_t(std::int32_t idPojazdu)> SNPojazdu; // 0 for an unknown vehicle
    std::function<QByteArray()> KodDanych; // "<LG>login</LG><HS>password</HS>"
    std::function<bool(const QString &typ, const QString &folder)> ZapiszOpcje;
    std::function<int(QByteArrayView paczka, const QByteArray &nazwa)> Wyslij;
};

namespace RaportyOkresowe2Konf {

inline constexpr char kKatalogRoboczy[] = "TempAutoRP/";
inline constexpr char kPlikPaczki[] = "defautorp.xtr";
// The status of Zastosuj when nothing was sent because the folder or the pack could not be
// written (the server's statuses are 200, 254, 255 and the HTTP status as one byte).
inline constexpr int kNieWyslano = -1;

// The values of the lines of opis.txt.
QByteArray OkresTekst(const TStanDefinicjiAR &s);     // "Raz na miesiac", ..., "Dzienny"
QByteArray DniTekst(const TStanDefinicjiAR &s);       // "Pn,Śr" (cp1250), "" when none
QByteArray DokumentyTekst(const TStanDefinicjiAR &s); // "PDF", "CSV", "PDF,CSV"
// The whole text of opis.txt (cp1250, CR LF) for the credential text given.
QByteArray TekstOpisu(const TStanDefinicjiAR &s, QByteArrayView kodDanych);

// Writes opis.txt into the folder (ending with '/'), owner-only, through a temporary file.
bool ZapiszOpis(const TStanDefinicjiAR &s, const QString &folder, const TUslugiDefinicjiAR &u,
                QString *blad = nullptr);
// Writes the whole definition folder (created with its parents; emptied first unless the box
// "Nie aktualizuj konfiguracji wyglądu raportu" is checked). Stops at the first file that could
// not be written, which is left as it was before: no file is ever half-written. A missing
// option file, OpcjeZaaw.bic, config2.cfg or signals table is passed over.
bool ZapiszDefinicje(const TStanDefinicjiAR &s, const QString &folder, const TUslugiDefinicjiAR &u,
                     QString *blad = nullptr);

// TempAutoRP/ of the program folder, made readable by its owner only (also when it was there),
// emptied unless `zachowaj`; then its subfolder of the name. The subfolder's path (ending with
// '/'), empty on a failure.
QString PrzygotujKatalog(const QString &nazwa, bool zachowaj, QString *blad = nullptr);

// "Zastosuj" after its checks: the folder TempAutoRP/<name>/ written, packed into defautorp.xtr
// of the program folder (owner-only), uploaded under the name, and then, whatever the upload
// answered, opis.txt and the pack deleted. The upload's status, or kNieWyslano with the reason.
int Zastosuj(const TStanDefinicjiAR &s, const QString &nazwa, const TUslugiDefinicjiAR &u,
             QString *blad = nullptr);

} // namespace RaportyOkresowe2Konf
