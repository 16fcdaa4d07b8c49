#pragma once

#include "core/TColor.h"
#include "tables/BXML_Zlec24_Trasy.h"
#include "tables/BXML_Zlec24_Zlec.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// What the daily order editor "Zlecenie" computes: its trailer and load-name lists, the load
// lines, the picks written into the order at once, the texts "OK" stores, and the route table kept
// in step with the order's route (a route of the same name that differs from the order is offered
// a free name of its own). The window holds the controls and calls this.
class TZlec24EdZlec
{
public:
    static constexpr int kTekst = 64, kKrotki = 20, kNazwaTrasy = 40, kOpis = 63;
    static inline const QString kTrasaInna = QStringLiteral(
            "Trasa zlecenia jest inna niż trasa w bazie o tej samej nazwie\rCzy utworzyć teraz "
            "nową trasę pasującą do tego zlecenia?");

    struct TLadunek
    {
        QString Nazwa, Pojemnosc, Waga;
    };

    // `tabela` is the orders table the order belongs to or will be added to; the route table is
    // loaded beside it on first need.
    TZlec24EdZlec(TRekBXML_Zlec24_Zlec &zlecenie, TOBXML_Zlec24_Zlec &tabela);

    TRekBXML_Zlec24_Zlec &Zlecenie;
    TOBXML_Zlec24_Zlec &Tabela;
    // the route name the editor shows ("Trasa:")
    QString eTrasa;

    // The load line's parts: the name before the first "|", the capacity up to the second, the
    // weight after it.
    static TLadunek RozbierzLadunek(const QString &linia);
    static QString LiniaLadunku(const QString &nazwa, const QString &pojemnosc,
                                const QString &waga);
    // As the list draws it: name - capacity - weight.
    static QString TekstLadunku(const QString &linia);
    // Every non-empty trailer of the table's orders, sorted, each once.
    static QStringList WypelnijNaczepy(const TOBXML_Zlec24_Zlec &tabela);
    // The names of every load line of the table's orders, sorted, empty left out, each once.
    static QStringList NazwyLadunkow(const TOBXML_Zlec24_Zlec &tabela);

    // The map, "Edytuj" and the corridor button need a route name.
    bool PrzyciskiTrasy() const { return !eTrasa.isEmpty(); }

    // The route table, loaded on first need and kept with the editor.
    TOBXML_Zlec24_Trasy &Trasy();
    // The route named as eTrasa (case ignored), or null.
    TRekBXML_Zlec24_Trasa *TrasaEdytora();

    // A route picked by name: the order takes a copy of its points and, when it has any, of its
    // sub-licences; false (nothing changed) when the table no longer has it.
    bool WybranoTrase(const QString &nazwa);

    // The route and the order differ: count of points, or at a position the area name (case
    // included), arrival, departure, stop mark or distance.
    static bool TrasaInna(const TRekBXML_Zlec24_Trasa &trasa, const TRekBXML_Zlec24_Zlec &z);
    // base1 .. base20 not an exact name of a route, else (three characters)1 .. 1000, else base.
    static QString UnikalnaNazwaTrasy(const QString &baza, const TOBXML_Zlec24_Trasy &trasy);
    // A route named S_NTR with copies of the order's points is added, the table sorted and saved;
    // the index of the route named as eTrasa.
    int UtworzTraseZeZlecenia();
    // There is a route for the order: created when missing; when the stored one differs, after
    // the question a free name for a new one. False when the question was refused.
    bool ZapewnijTrase();
    // "Edytuj": the route to edit (created without asking when missing; a differing one after the
    // question, under a free name), or null when refused.
    TRekBXML_Zlec24_Trasa *TrasaDoEdycji();
    // After the route editor: the order takes the route's points as the editor left them.
    void PoEdycjiTrasy(const TRekBXML_Zlec24_Trasa &trasa);

    // "OK": the texts cut to their fields. NAZWA and DATA are never taken from the window.
    struct TPola
    {
        QString Kierowca, Telefon, Naczepa, Opis;
        QStringList Ladunek;
    };
    void Zatwierdz(const TPola &pola);

private:
    bool zapiszTrasy();

    std::unique_ptr<TOBXML_Zlec24_Trasy> m_trasy;
};
