#pragma once

#include "core/DateTime.h"
#include "orders/GeometriaTrasy.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The windows of other parts of the program that the web-map tracking window hands its points,
// routes and vehicles to: the terminal messaging panel, the order editor, the route animation, the
// main map window and the corridor editors. Each is reached only through the hooks below, which
// the start-up installs for the windows the program has; a hook left empty means the window does
// not exist, and the command that needs it does nothing but say so in the trace.
namespace velmo::sledzenie {

using GeometriaTrasy::TPunktXY;

// The message being composed in the terminal messaging panel (one panel for the whole program).
class IPanelKomunikacjiRQ
{
public:
    virtual ~IPanelKomunikacjiRQ() = default;
    virtual void Pokaz() = 0;
    // The vehicle of this SN becomes the target of the message.
    virtual void WybierzPojazd(std::int32_t sn) = 0;
    virtual int LiczbaZalacznikow() const = 0;
    virtual void WyczyscZalaczniki() = 0;
    virtual void DodajZalacznik(const QString &plik) = 0;
    virtual void UstawTytul(const QString &tytul) = 0;
    // The message text becomes this one line.
    virtual void UstawTekst(const QString &tekst) = 0;
    // The point block of the text (tag PUNKT) replaced by this point.
    virtual void WstawPunkt(double szer, double dl) = 0;
    // The route block of the text (tag TRASA) replaced by this route.
    virtual void WstawTrase(const TPunktXY &start, const TPunktXY &koniec,
                            const std::vector<TPunktXY> &trasa,
                            const std::vector<TPunktXY> &posrednie) = 0;
};

// The order editor (one for the whole program).
class IEdytorZlecenia
{
public:
    virtual ~IEdytorZlecenia() = default;
    // The current order put aside as an unsent draft, the editor reset.
    virtual void OdlozIWyczysc() = 0;
    // Begin with a new order, not with the saved drafts, when its map page is ready.
    virtual void ZacznijOdNowego() = 0;
    virtual int RodzajMapy() const = 0;
    virtual void UstawRodzajMapy(int rodzaj) = 0;
    virtual void UstawSzablonPTV(const QString &nazwa) = 0;
    virtual void UstawOptymalizacjePTV(std::int32_t wartosc) = 0;
    virtual void PierwszaStrona() = 0;
    virtual void NoweZlecenieZTrasy(const QByteArray &trasa, const QByteArray &tekst,
                                    std::int32_t dystans, std::int32_t czas, std::int32_t kierowca,
                                    std::int32_t pojazd, double szer, double dl) = 0;
    virtual void TrasaZlecenia(const QByteArray &punkty, const QByteArray &etapy,
                               const QString &szablon, std::int32_t kierowca, std::int32_t pojazd,
                               std::int32_t czas, std::int32_t dystans) = 0;
    virtual void Pokaz() = 0;
};

// A new corridor from a route drawn on the page, as the corridor editors store it.
struct TNowyKorytarz
{
    QString Tytul;
    TPunktXY Start, Koniec;
    std::vector<TPunktXY> Posrednie;
    std::vector<TPunktXY> Trasa;               // the magnetic points of the route
    std::vector<std::int32_t> PoczatkiOdcinkow; // where each stage begins among them
};

// A report period: none (the report window as it is), or from and to.
struct TOkresRaportu
{
    TDateTime Od = 0, Do = 0;
};

struct THakiOkienNW
{
    // The order editor: the existing one or null, a new one (null when none can be made), freeing it.
    std::function<IEdytorZlecenia *()> edytorZlecenia;
    std::function<IEdytorZlecenia *()> nowyEdytorZlecenia;
    std::function<void()> zwolnijEdytorZlecenia;
    // The panel, created at the first call; null when the program has none.
    std::function<IPanelKomunikacjiRQ *()> panelKomunikacjiRQ;
    // The route animation window and the main map window for a vehicle, with the period to
    // calculate (none: only shown for the vehicle).
    std::function<void(std::int32_t id, std::optional<TOkresRaportu> okres)> animacjaTrasy;
    std::function<void(std::int32_t id, std::optional<TOkresRaportu> okres)> mapaGlowna;
    // The web-map corridor editor: stores the corridor (after asking its name); true when stored.
    std::function<bool(const TNowyKorytarz &)> korytarzNW;
    // The vehicle editor and the vehicle note for a vehicle's SN, shown modally: the tracking
    // windows enable their entries when these are set and read the vehicle again afterwards.
    std::function<void(std::int32_t sn)> edycjaPojazdu;
    std::function<void(std::int32_t sn)> notatkaPojazdu;
    // The service schedule of a vehicle (by its id): the entry is enabled when this is set.
    std::function<void(std::int32_t id)> terminarzPojazdu;
};

// The hooks of the program (installed once by the start-up).
THakiOkienNW &hakiOkienNW();

} // namespace velmo::sledzenie
