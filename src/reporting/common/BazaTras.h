#pragma once

#include "core/DateTime.h"
#include "core/StartupSequence.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// One saved route: a named vehicle and period a user keeps to run reports on it again.
struct TRekZapisanaTrasa
{
    static constexpr int kNazwa = 40, kOpis = 250;
    std::int32_t Id = 0;       // > 0, unique
    std::int32_t IdPojazdu = 0; // of the vehicle base
    QString Nazwa;
    TDateTime Od = 0, Do = 0;
    QString Opis; // may hold line breaks
};

// The saved routes (TOBazaTras), kept in "danetras.xml" of the current server template's table
// folder. The file names a route's vehicle by its serial number; the base maps it to the vehicle
// id, so the routes are read again whenever the vehicle base is rebuilt (before it, every route
// would be dropped as of an unknown vehicle). GUI thread. One instance, OBazaTras, is created at
// start.
class TOBazaTras : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOBazaTras(QObject *parent = nullptr);
    ~TOBazaTras() override;
    // Reads the routes again after every rebuild of the vehicle base.
    void creationHandler() override;

    // Replaces the routes by the file's. A file that cannot be read is kept aside (renamed,
    // logged) and gives an empty base, so that the next save does not write over it.
    void Wczytaj();
    // Rewrites the file in id order, without the routes of vehicles no longer in the base; false
    // (file and routes as they were, logged) when it could not be written.
    bool Zapisz();
    // The route of the id, or null.
    TRekZapisanaTrasa *Trasa(std::int32_t id);
    // A new empty route with the largest id + 1 (1 for an empty base), appended; the caller fills
    // it and saves.
    TRekZapisanaTrasa &Nowa();
    // A route with the fields given (its id the next one) appended and saved; when the file
    // cannot be written the route is taken back, so file and routes stay as they were.
    bool Dodaj(const TRekZapisanaTrasa &pola);
    // Removes the route of the id and saves; nothing for an unknown id.
    void Usun(std::int32_t id);
    // The routes in id order.
    std::vector<const TRekZapisanaTrasa *> Trasy() const;

    // The file; the table folder's "danetras.xml" unless a test sets its own.
    QString Plik() const;
    void UstawPlik(const QString &plik) { m_plik = plik; }

private:
    std::vector<std::unique_ptr<TRekZapisanaTrasa>> m_trasy; // in load or append order
    QString m_plik;
};

extern TOBazaTras *OBazaTras;

namespace BazaTras {
// "yyyy-mm-dd hh:mm:ss" (empty for 0) as written; read also in the Polish short form
// "dd.mm.yyyy hh:mm:ss"; 0 when unreadable.
QByteArray DataCzasTrasy(TDateTime t);
TDateTime CzytajDataCzasTrasy(QByteArrayView text);
} // namespace BazaTras
