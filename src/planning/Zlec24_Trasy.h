#pragma once

#include "core/DateTime.h"
#include "server/Sublicencje.h"
#include "tables/BXML_Zlec24_Trasy.h"
#include "tables/BXML_Zlec24_Zlec.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The windows the route commands of daily orders open; the week view gives its own, tests give
// scripted ones.
struct TZlec24OknaTras
{
    // The text prompt: the typed text after "OK", nothing after "Anuluj".
    std::function<std::optional<QString>(const QString &caption, const QString &text, int maks)>
            PodajTekst;
    // The one-record picker filled with the routes: the chosen route's name, nothing when none
    // was chosen.
    std::function<std::optional<QString>()> WybierzTrase;
    // The route editor on the route in place, in its mode ('E' edit, 'P' view): true after "OK".
    std::function<bool(TRekBXML_Zlec24_Trasa &, const std::vector<TRekSublicencja> &, char tryb)>
            EdytujTrase;
};

// The route commands of the daily orders' week view: new, edit, delete, copy and import of the
// routes kept in the route table, and the copy of an edited route's points into the orders that
// use it. Every command loads, changes, saves and frees its own route table; the orders table is
// the week view's. Routes stay local: nothing here talks to the server.
class TZlec24Trasy
{
public:
    static constexpr int kNazwaTrasy = 40;
    static constexpr int kWpisywanaNazwa = 60;
    static inline const QString kPodajNazwe = QStringLiteral("Podaj nazwę nowej trasy");

    TZlec24Trasy(TOBXML_Zlec24_Zlec &zlecenia, const std::vector<TRekSublicencja> &sublicencje,
                 TZlec24OknaTras okna);

    // The route table beside the orders table.
    QString KatalogTras() const;
    // Today, for the orders of yesterday or later (tests set it).
    std::function<TDateTime()> Dzis;
    // An order open in the order editor, whose pickers have written into it already, and its
    // stored form: the update saves the stored form (with the route's points), so that "Anuluj"
    // of the editor still throws the picks away.
    TRekBXML_Zlec24_Zlec *Edytowane = nullptr;
    TRekBXML_Zlec24_Zlec *EdytowaneZapisane = nullptr;

    // "Nowa trasa"; true when the route table was saved.
    bool NowaTrasa();
    // "Edycja tras"
    bool EdycjaTras();
    // The route editor on the route; after "OK" the table is sorted and saved and the orders
    // using the route are offered its points. True after "OK" and a save.
    bool EdytujTrase(TRekBXML_Zlec24_Trasa &trasa, TOBXML_Zlec24_Trasy &tabela);
    // The orders of yesterday or later named exactly as the route (case included) take its
    // points after the question; the number of orders updated.
    int AktualizujTraseWZleceniach(const TRekBXML_Zlec24_Trasa &trasa);
    // The orders AktualizujTraseWZleceniach would touch.
    std::vector<TRekBXML_Zlec24_Zlec *> ZleceniaTrasy(const QString &nazwa) const;
    // "Usuń trasę": no question; the orders naming the route keep their name and points.
    bool UsunTrase();
    // "Nowa trasa na podstawie istniejącej"
    bool NowaTrasaNaPodstawie();
    // A name no route has (case ignored), asked again while a taken one is typed; nothing after
    // "Anuluj".
    std::optional<QString> PodajNazweNowejTrasy(const QString &proponowana,
                                                const TOBXML_Zlec24_Trasy &tabela);
    // "Import tras": a route for every route name of the orders that has none yet.
    bool ImportTras();
    // A route named as the order's route with copies of its points (not its sub-licences) when
    // no route has that name; true when one was added.
    static bool DodajTraseZeZlecenia(TOBXML_Zlec24_Trasy &tabela, const TRekBXML_Zlec24_Zlec &z);

    // Saves the route table; a failed save is told with its reason.
    static bool ZapiszTrasy(TOBXML_Zlec24_Trasy &tabela);

private:
    bool wczytaj(TOBXML_Zlec24_Trasy &tabela) const;
    // The route the user picks from the list, by its index in `tabela` loaded from the local
    // file; -1 when nothing is picked or the name is not there.
    int wybierzTrase(TOBXML_Zlec24_Trasy &tabela) const;
    TDateTime dzis() const;

    TOBXML_Zlec24_Zlec &m_zlecenia;
    const std::vector<TRekSublicencja> &m_sublicencje;
    TZlec24OknaTras m_okna;
};
