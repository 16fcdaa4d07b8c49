#pragma once

#include "core/DateTime.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

// The calendar layer of the vehicle scheduler and its event editor: an event storage with the
// standard fields and named custom fields, posting with insert, modify and delete notifications,
// the resources (shown or hidden) and the labels. Views and the stock editor are in fleet/ui/.
namespace velmo::kalendarz {

enum class TypPola { Calkowite, Tekst, Logiczne, DataCzas };

struct TPoleWlasne
{
    QString Nazwa;
    TypPola Typ = TypPola::Tekst;
};

struct TZasob
{
    std::int32_t Id = 0;
    QString Nazwa;
    bool Widoczny = true;
};

struct TEtykieta
{
    QString Nazwa;
    QColor Kolor;
};

class TKalendarzMagazyn;

// One event: the standard fields and the values of the storage's custom fields. An event made by
// TKalendarzMagazyn::NoweZdarzenie is not in the storage until it is posted with Wstaw.
class TZdarzenie
{
public:
    TDateTime Start = 0;
    TDateTime Czas = 1.0 / 24; // duration in days
    QString Temat;             // caption
    QString Wiadomosc;         // message
    QString Miejsce;           // location
    std::int32_t Zasob = 0;    // resource id
    QColor Etykieta;           // label colour; invalid for none

    TDateTime Koniec() const { return Start + Czas; }

    // Custom fields by name, the name compared without regard to case. An unknown name reads as
    // an invalid value and is not written.
    QVariant Pole(const QString &nazwa) const;
    void UstawPole(const QString &nazwa, const QVariant &wartosc);
    std::int32_t PoleInt(const QString &nazwa) const { return Pole(nazwa).toInt(); }
    bool PoleBool(const QString &nazwa) const { return Pole(nazwa).toBool(); }
    QString PoleTekst(const QString &nazwa) const { return Pole(nazwa).toString(); }
    TDateTime PoleData(const QString &nazwa) const { return Pole(nazwa).toDouble(); }
    // By the position in the storage's list of custom fields.
    const QVariant &PoleNr(int i) const { return m_pola[size_t(i)]; }
    void UstawPoleNr(int i, const QVariant &v) { m_pola[size_t(i)] = v; }

    // The standard fields and every custom field copied from another event of the same storage.
    void KopiujZ(const TZdarzenie &z);

private:
    friend class TKalendarzMagazyn;
    const TKalendarzMagazyn *m_magazyn = nullptr;
    std::vector<QVariant> m_pola;
};

// The storage. The handlers are the window's: OnWstawione after an event was added, OnZmienione
// after a posted change, OnUsuwanie before a deletion, which it may take as handled (the event
// then stays unless the handler removed it itself).
class TKalendarzMagazyn : public QObject
{
    Q_OBJECT
public:
    explicit TKalendarzMagazyn(QObject *parent = nullptr);
    ~TKalendarzMagazyn() override;

    // --- custom fields ---------------------------------------------------------------------
    void DodajPole(const QString &nazwa, TypPola typ);
    int IndeksPola(const QString &nazwa) const; // -1 when none; case ignored
    const std::vector<TPoleWlasne> &Pola() const { return m_pola; }

    // --- events -------------------------------------------------------------------------------
    std::unique_ptr<TZdarzenie> NoweZdarzenie() const;
    // Adds the event and calls OnWstawione; the stored event.
    TZdarzenie *Wstaw(std::unique_ptr<TZdarzenie> z);
    // Posts a change of a stored event: calls OnZmienione.
    void Zmien(TZdarzenie *z);
    // Asks OnUsuwanie; unless it took the deletion as handled the event is removed and freed.
    // True when the event was removed.
    bool Usun(TZdarzenie *z);
    // Removes every event without notifications.
    void Wyczysc();
    int Liczba() const { return int(m_zdarzenia.size()); }
    TZdarzenie *Zdarzenie(int i) const { return m_zdarzenia[size_t(i)].get(); }
    bool Zawiera(const TZdarzenie *z) const;
    // The events of the custom integer field's value, sorted by start (stable).
    std::vector<TZdarzenie *> Wg(const QString &pole, std::int32_t wartosc) const;
    // Events that overlap [od, do) of the shown resources, sorted by start.
    std::vector<TZdarzenie *> WOkresie(TDateTime od, TDateTime do_) const;

    // Bundles the change signal of many changes into one.
    void PoczatekZmian() { ++m_zmiany; }
    void KoniecZmian();

    std::function<void(TZdarzenie &)> OnWstawione;
    std::function<void(TZdarzenie &)> OnZmienione;
    std::function<void(TZdarzenie &, bool &obsluzone)> OnUsuwanie;

    // --- resources and labels -----------------------------------------------------------------
    void DodajZasob(std::int32_t id, const QString &nazwa, bool widoczny);
    void UstawWidocznosc(std::int32_t id, bool widoczny);
    void UkryjWszystkieZasoby();
    const std::vector<TZasob> &Zasoby() const { return m_zasoby; }
    const TZasob *ZasobWgId(std::int32_t id) const;
    std::vector<const TZasob *> WidoczneZasoby() const;

    void UstawEtykiety(std::vector<TEtykieta> e);
    const std::vector<TEtykieta> &Etykiety() const { return m_etykiety; }
    // The index of the first label of that colour, -1 when none.
    int EtykietaWgKoloru(const QColor &c) const;

Q_SIGNALS:
    // Anything changed that the views show.
    void zmienione();

private:
    void powiadom();

    std::vector<TPoleWlasne> m_pola;
    QHash<QString, int> m_indeksPol; // defined and lower-case name -> position
    std::vector<std::unique_ptr<TZdarzenie>> m_zdarzenia;
    std::vector<TZasob> m_zasoby;
    std::vector<TEtykieta> m_etykiety;
    int m_zmiany = 0;
    bool m_czeka = false;
};

} // namespace velmo::kalendarz
