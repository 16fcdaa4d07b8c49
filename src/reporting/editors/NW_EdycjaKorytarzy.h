#pragma once

#include "core/RoboczeGeometria.h"
#include "tables/BXML_Korytarze.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TExternalContainer;

// The behaviour of "Edycja korytarzy", the corridor editor on the web map: the window's own
// table of corridors, the selected corridor, the script texts that draw it in our corridor page,
// what the page sends back (a drawn route, the width and the colour), the save operations other
// windows call, and the commands. The page draws and edits the route itself; nothing of the
// corridor is kept here besides the table. The window holds the controls and the browser; tests
// drive this class with a recording page host.
//
// Every change stored here stamps the corridor's local modification time by the editors' rule
// and moves the corridor change token on, so that the synchronisation window counts it as not
// synchronised and the map windows reload their corridors.
class TNW_EdycjaKorytarzyLogika
{
public:
    static constexpr std::int32_t kSzerokoscNowego = 1000; // metres
    static constexpr std::int32_t kKolorNowego = 16711680; // 0x00BBGGRR: blue
    static constexpr char kSciezkaStrony[] = "/google/gm_korytarze_mod3.html";

    struct TUslugi
    {
        // the shared text prompt "Podaj nazwę korytarza" with the proposed name, no length
        // limit; nothing after cancel
        std::function<std::optional<QString>(const QString &caption, const QString &text)>
                zapytajNazwe;
        // the corridor switch (64) and the others; the program's gate when unset
        std::function<bool(int)> funkcjaAktywna;
        // the name field and the enabled state of the controls follow the logic
        std::function<void()> polaZmienione;
        // the browser goes to the page; the loaded page's body gets the map windows' style
        std::function<void(const QString &adres)> otworzStrone;
        std::function<void()> stylStrony;
        // the window is shown right now
        std::function<bool()> oknoWidoczne;
    };

    explicit TNW_EdycjaKorytarzyLogika(TExternalContainer &kontener,
                                       std::unique_ptr<TOBXML_Korytarze> tabela = {});
    ~TNW_EdycjaKorytarzyLogika();

    TUslugi uslugi;

    TOBXML_Korytarze &Tabela() { return *m_tabela; }
    TRekBXML_Korytarz *Wybrany = nullptr;
    bool MapaZainicjowana = false;
    // what the name field shows, and whether it and the three corridor buttons are enabled
    QString Nazwa;
    bool KontrolkiAktywne = false;

    // ---- texts of the page ----
    // "#RRGGBB" (upper case) of a 0x00BBGGRR colour.
    static QString KolorNaTekst(std::int32_t kolor);
    // The first six characters as RRGGBB hexadecimal digits (no "#"): the 0x00BBGGRR value;
    // nothing when they are not six hexadecimal digits.
    static std::optional<std::int32_t> TekstNaKolor(const QString &tekst);
    // "lat,lon" in degrees with '.': the text before the first ',' the latitude, the rest the
    // longitude; nothing when either is not a number.
    static std::optional<velmo::GeoPoint> TekstNaPunkt(const QString &tekst);
    // The corridor page under the root of the map pages.
    static QString AdresStrony();
    // The texts that draw a corridor: with its header ("corridorsComp.addPath") or, for a
    // redraw, after "corridorsComp.clearPath"; the route, the markers, the selection, the
    // colour and the width.
    static QStringList TekstyRysowania(const TRekBXML_Korytarz &r, bool nowy);

    // ---- drawing ----
    // Draws the corridor and selects it (its name into the field).
    void RysujKorytarz(TRekBXML_Korytarz &r);
    // Redraws a corridor whose route changed; the selection and the field stay.
    void OdswiezKorytarz(const TRekBXML_Korytarz &r);

    // ---- the page's calls ----
    void MapaGotowa();
    // GetRoute: the route text before "@" and the marker text after it, the proposed title.
    void OdbierzTrase(const QByteArray &trasa, const QByteArray &markery, const QByteArray &tytul);
    // The markers in order, the thinned route points and the stage starts.
    void PrzyjmijTrase(const std::vector<velmo::GeoPoint> &markery,
                       const std::vector<velmo::GeoPoint> &trasa,
                       const std::vector<std::int32_t> &odcinki, const QString &tytul);
    void UstawLiczbe(const QByteArray &nazwa, int wartosc);
    void UstawTekst(const QByteArray &nazwa, const QByteArray &wartosc);

    // ---- saves that other windows call ----
    // A new corridor through the name prompt: width 1000, blue, no limit on the route points (the
    // table's own limit of its tags refuses a longer one, told to the user, false). The page is
    // not told; the new corridor becomes the selected one.
    bool ZapiszNowyKorytarz(const velmo::GeoPoint &start, const velmo::GeoPoint &koniec,
                            const std::vector<velmo::GeoPoint> &posrednie,
                            const std::vector<velmo::GeoPoint> &trasa,
                            const std::vector<std::int32_t> *odcinki, std::int32_t &noweId,
                            const QString &proponowana = QString());
    // A new corridor from a track (millionths of a degree) under the given name: the first and
    // last points its start and end, the ones between its route; false for two points or fewer.
    bool ZapiszKorytarzZTrasy(const std::vector<velmo::MicroPoint> &slad, const QString &nazwa);

    // ---- commands ----
    // NameTextEditClick: the list of every corridor; a chosen one is drawn and selected.
    void WybierzZListy();
    void Nowy();
    void Edytuj();
    // After its confirmation: the selected corridor taken out of the table here.
    void UsunKorytarz();
    // After the synchronisation window: the selected corridor may be gone from the table.
    void PoSynchronizacji();
    // The background import replaced the corridor file while the window was not shown: the table
    // is read again (so that the next save does not write the older one back); the selection
    // follows its corridor by id.
    void PrzeladujKorytarze();

    // ---- the window's life ----
    void FormShow();
    void DocumentComplete();

private:
    bool funkcja(int n) const;
    void pola();
    void wykonaj(const QStringList &teksty);
    // Saves the table; false (the user told why) when it could not be written.
    bool zapiszTabele();
    // A stored change of the corridor: the editors' stamp and the change token.
    static void zmieniony(TRekBXML_Korytarz &r);
    static void nowyZnacznik();
    TRekBXML_Korytarz *nowyRekord(const QString &nazwa);
    bool zapiszNowy(const velmo::GeoPoint &start, const velmo::GeoPoint &koniec,
                    const std::vector<velmo::GeoPoint> &posrednie,
                    const std::vector<velmo::GeoPoint> &trasa,
                    const std::vector<std::int32_t> *odcinki, std::int32_t &noweId,
                    const QString &proponowana);

    TExternalContainer &m_kontener;
    std::unique_ptr<TOBXML_Korytarze> m_tabela;
};
