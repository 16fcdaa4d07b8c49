#pragma once

#include "core/DateTime.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// Sending from the terminal message panel: one vehicle in the form its terminal takes (the
// formatted form with its attachments uploaded first, or the plain form without them), a group of
// vehicles split by form, and the operator and title lists kept in files beside the program.
namespace KomRQ {

// What sending needs of the server and the vehicle data; the window fills it with the server
// access and the vehicle cache, tests with fakes.
struct TUslugiWysylania
{
    // WyslijRQ1Komunikat: serial number(s) joined by ",", the text, the message time (0: the
    // server's now); the status.
    std::function<int(QByteArrayView sn, const QString &tekst, TDateTime czas)> wyslijKomunikat;
    // SendFile into the terminal folder: 0 sent, another number an error.
    std::function<int(QByteArrayView dane, const QByteArray &sciezka, const QByteArray &plik)>
            wyslijPlik;
    // Whether the vehicle's terminal takes the formatted form.
    std::function<bool(std::int32_t sn)> sformatowany;
    // A message box: text and caption.
    std::function<void(const QString &tekst, const QString &tytul)> komunikat;
    std::function<TDateTime()> teraz;
};

// The status that counts for success; every other one is an error number.
inline constexpr int kStatusOK = 200;
// The number shown for an attachment that cannot be read.
inline constexpr int kBladOdczytuZalacznika = 255;

struct TWynikWysylania
{
    int status = 0;
    // The editor's text after the uploads: the typed text with one "<ZALWYS>name</ZALWYS>" line
    // per uploaded attachment (the formatted form only), as the panel shows it until it is
    // emptied.
    QString tekstEdytora;
    QStringList wyslaneZalaczniki; // their names in the terminal's folder
};

// Sends the editor's text to one vehicle. The formatted form takes the message time now and
// uploads the attachments first, each checked against its size limit ("Za duży plik: " and the
// path, skipped) and read (a file that cannot be read counts as upload error 255); an upload
// error is reported with "Problem z wysłaniem załącznika: " and the number and the message goes
// without that file. The plain form sends no attachment and lets the server take the time. The
// caller empties its attachment list in both cases. A status other than 200 is reported with
// "Wystąpił błąd numer:" and the number (caption "Problem z wysłaniem komunikatu").
TWynikWysylania WyslijDoPojazdu(const TUslugiWysylania &u, std::int32_t sn, const QString &tytul,
                                const QString &operatorNazwa, const QString &tekst,
                                const QStringList &zalaczniki);

// A group send: the vehicles split by form into two lists joined by ",", the formatted list
// first, each sent once without a time and without attachments. Success only when every request
// returned 200 ("Wysłano komunikat", caption "Wykonano"); otherwise the first failing status is
// reported and returned.
int WyslijGrupowo(const TUslugiWysylania &u, const std::vector<std::int32_t> &sn,
                  const QString &tytul, const QString &operatorNazwa, const QString &tekst);

// A text list kept in a file beside the program ("opers.txt", "rq2paneltyt.txt"): the text is
// added when it is not empty and not on the list yet (compared without regard to case); the list
// is then written and sorted. True when the list changed.
bool DodajDoListy(QStringList &lista, const QString &tekst, const QString &plik);
// The list read from its file, sorted; empty when the file is missing.
QStringList WczytajListe(const QString &plik);

} // namespace KomRQ
