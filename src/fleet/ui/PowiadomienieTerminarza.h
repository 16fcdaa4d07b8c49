#pragma once

#include "core/StartupSequence.h"
#include "fleet/PowiadomieniaTerminarzaLogika.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class TOGrafikPojPowiad;

// "Powiadomienie": a small frameless window on top of the others, drawn at 200/255 opacity on a
// diagonal gradient, dragged by its background. It belongs to the reminder module, which frees
// it at the next tick once it is hidden.
class TOGrafikPojOknoPowiad : public QWidget
{
    Q_OBJECT
public:
    TOGrafikPojOknoPowiad(TOGrafikPojPowiad &modul, std::int32_t xid);

    std::int32_t XID() const { return m_xid; }
    void Ustaw(const QString &pojazd, const QString &powod, const QString &akcja);

    QLabel *lPojazd, *lPowod, *lAkcja;
    QLineEdit *eGodziny;
    QPushButton *bOdrzuc, *bWykonano, *bZamknij;

    void bOdrzucClick();
    void bWykonanoClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    TOGrafikPojPowiad &m_modul;
    std::int32_t m_xid;
};

// The reminder module: once a minute, the schedule's undone entries that are due by time or by
// odometer each get a notification, at most one per entry.
class TOGrafikPojPowiad : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOGrafikPojPowiad(velmo::terminarz::TPowiadomieniaTerminarzaLogika::TUslugi uslugi
                               = {},
                               QObject *parent = nullptr);
    ~TOGrafikPojPowiad() override;

    velmo::terminarz::TPowiadomieniaTerminarzaLogika Logika;
    QTimer Timer1;

    // One tick: the reload when flagged, the hidden notifications freed, the pass.
    void Timer1Timer();
    void SprawdzTerminy(TDateTime teraz);
    void PokazPowiadomienie(const velmo::terminarz::TPowodPowiadomienia &p);
    void Odloz(std::int32_t xid, std::int32_t godziny);
    void OznaczWykonane(std::int32_t xid);

    struct TRekOknoPowiad
    {
        std::int32_t XID = 0;
        QPointer<TOGrafikPojOknoPowiad> Okno;
    };
    const std::vector<TRekOknoPowiad> &Okna() const { return m_okna; }

private:
    std::vector<TRekOknoPowiad> m_okna;
};

extern TOGrafikPojPowiad *OGrafikPojPowiad;
