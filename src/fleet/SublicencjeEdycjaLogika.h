#pragma once

#include "core/DateTime.h"
#include "server/Sublicencje.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class TOWarstwaBaz;

// What the window "Edycja sublicencji" edits, without the window: the customer's sub-accounts as
// the server listed them, with a changed flag each, the vehicle list of the grid, the vehicle
// places of a sub-account and the blocks that "Zastosuj" sends.
class TSublicencjeEdycjaLogika
{
public:
    struct TPojazd
    {
        std::int32_t Id = 0;
        std::int32_t SN = 0;
        QString Nazwa; // 40
    };
    struct TSublicencja
    {
        TRekSublicencja R;
        bool Zmieniona = false;
        // The answer listed more vehicles than the record's places: the record keeps the first
        // ones and is never sent back, since the save would drop the rest on the server.
        bool ZaDuzoPojazdow = false;
    };

    // One entry per vehicle of the base, sorted by name in character codes (equal names keep the
    // base's order).
    void WypelnijPojazdy(const TOWarstwaBaz &baza);
    void WypelnijPojazdy(std::vector<TPojazd> pojazdy);

    // The answer of PobierzSublicencje: every SUBLICENCJA block in answer order, none changed;
    // without an answer (a failed request) the list stays empty. Forgets the current one and
    // makes the first current when there is one.
    void Wczytaj(const QByteArray *odpowiedz);
    void Wyczysc();
    // The names of the sub-accounts that kept only the first 1000 of their vehicles.
    QStringList ZaDuzoPojazdow() const;

    TSublicencja *Biezaca();
    void UstawBiezaca(int indeks); // -1 for none

    static bool CzyPojazdPrzydzielony(const TRekSublicencja *s, std::int32_t id);
    // The first free place; false (nothing changed) when all are taken or the id is no vehicle.
    static bool PrzydzielPojazd(TRekSublicencja *s, std::int32_t id);
    // Every occurrence of the id out, the others moved up in their order; false when absent.
    static bool OdbierzPojazd(TRekSublicencja *s, std::int32_t id);

    // The grid's edits of the current sub-account; each one that changes something sets its
    // flag. True when anything changed.
    bool PrzelaczPojazd(int wiersz); // a data row of the grid, 0-based
    bool ZaznaczWszystko();
    bool OdznaczWszystko();
    bool UstawOpis(const QString &tekst);
    bool UstawPrawa(const std::array<std::int32_t, 4> &prawa);
    bool UstawKategorie(const QStringList &kategorie);

    // The controls' values into the current sub-account: a date of -1 (blank) is no limit, a
    // time of -1 counts as 00:00; a field counts as changed when its "yy-mm-dd hh:mm" text
    // differs from the stored one's. The days back read as a whole number, 0 when unreadable.
    bool PrzejmijZmiany(TDateTime odData, TDateTime odCzas, TDateTime doData, TDateTime doCzas,
                        const QString &maxDniWstecz);
    static TDateTime DataICzas(TDateTime data, TDateTime czas);

    // The lines of every sub-account changed since loading (a negative TOD / TDO sent as 0),
    // without those of too many vehicles. Names of sub-accounts that could not be encoded (a text
    // holding a line break or a tag) go to `odrzucone`.
    QList<QByteArray> LinieDoZapisu(QStringList *odrzucone = nullptr);
    bool CosDoZapisu() const;

    // The categories the category dialog offers: the login's list when it has one, else the
    // areas' categories sorted in character codes, each once, empty ones left out.
    static QStringList KategorieDostepne(const QStringList &zLogowania,
                                         const QStringList &zObszarow);

    std::vector<TPojazd> Pojazdy;
    std::vector<TSublicencja> Lista;
    int IndeksBiezacej = -1;
};
