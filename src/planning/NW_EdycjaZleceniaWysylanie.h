#pragma once

#include "core/DateTime.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class TNW_EdycjaZleceniaLogika;

namespace velmo::zlecenia {

// The terminal's folder of the server that the files of an order go into.
inline constexpr const char *kFolderTerminala = "\\QLDT\\Wyslane\\";
// The kinds of the files sent to a terminal.
inline constexpr std::uint32_t kRodzajEtapy = 4;
inline constexpr std::uint32_t kRodzajNawigacja = 11;
inline constexpr std::uint32_t kRodzajZalacznik = 0;
// The largest file a terminal takes: an application package, and any other file.
inline constexpr qint64 kMaksRozmiarApk = 20000000;
inline constexpr qint64 kMaksRozmiarPliku = 524288;

// The name a file of `nazwa` gets in the terminal's folder: SN "_" the name with "_" made "-",
// without its last four characters (its extension), at most 64 characters "_" the kind as eight
// upper-case hexadecimal digits "_00_" the moment as yymmddhhnnss, then the last four characters.
// A name of fewer than four characters is all extension.
QString NazwaPlikuTerminala(std::int32_t sn, const QString &nazwa, std::uint32_t rodzaj,
                            TDateTime chwila);
// The size limit of a file of that name: kMaksRozmiarApk for a name ending "APK" (in any case).
qint64 LimitRozmiaruPliku(const QString &nazwa);

} // namespace velmo::zlecenia

// Sending an order to the vehicle's in-cab terminal: the checks of "Wyślij", the route asked of
// the order map, and, when the page delivers it, the stages document, the navigation file, the
// pictures and the alarms uploaded and the order marked as sent. The editor's logic owns one and
// forwards the handlers of the same names to it; tests drive it with stand-in services.
class TWysylanieZlecenia
{
public:
    struct Uslugi
    {
        // KomunikatorParametry's MAPA of the vehicle, -2 when the request failed
        std::function<std::int32_t(std::int32_t pojazd)> nawigacja;
        std::function<std::int32_t(std::int32_t pojazd)> snPojazdu;
        // SendFile into the terminal folder: 0 when the server took the file
        std::function<int(QByteArrayView dane, const QByteArray &folder, const QByteArray &plik)>
                wyslijPlik;
        // the door and temperature rules of the order stored and sent: 200 when all were sent
        std::function<int()> wyslijAlarmy;
        // the script run on the order map page
        std::function<void(const QString &)> skrypt;
        // text, caption
        std::function<void(const QString &, const QString &)> komunikat;
        std::function<TDateTime()> teraz;
    };

    TWysylanieZlecenia(TNW_EdycjaZleceniaLogika &edytor, Uslugi uslugi);

    // "Wyślij": the checks, then the route asked of the order map. True when the route was asked
    // for (sending goes on when the page delivers it).
    bool SendBtnClick();
    // Every stage has an address, a title and an arrival; the first one missing is shown.
    bool SprawdzEtapy();
    std::int32_t NawigacjaPojazdu(std::int32_t pojazd);
    // The route delivered by either map page (GetRouteEx).
    void PrzyjmijTrase(const QString &sciezka, const QString &reszta, const QString &cel,
                       std::int32_t czas, std::int32_t dystans, const QString &tytul);

    // The outcome of one file sent to the terminal.
    enum class Wynik {
        Wyslany,
        Odrzucony,   // refused before reading (too big, not a file the order may send)
        Niewyslany,  // the server did not take it
        Nieczytelny, // the file could not be read: sending ends there
    };
    // The file at `sciezka` sent under the terminal name of `nazwa` (the file's own name when
    // none). Every refusal and failure is shown.
    Wynik WyslijPlikDoTerminala(std::int32_t sn, const QString &sciezka,
                                const std::optional<QString> &nazwa, std::uint32_t rodzaj);
    // The pictures of every stage, in order. Only regular ".jpg" files are sent (the only kind
    // the editor attaches): the list comes from the order's ini, which any workstation may have
    // written, so any other path is refused unread. False when a picture could not be read.
    bool WyslijZalaczniki(std::int32_t sn);

private:
    void Pokaz(const QString &tekst, const QString &podpis) const;
    TDateTime Teraz() const;

    TNW_EdycjaZleceniaLogika &m_edytor;
    Uslugi m_uslugi;
};
