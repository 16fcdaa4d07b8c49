#pragma once

#include "maps/NW_MapaGoogle.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// A page host without a web engine, for the tests of the hosting windows: it keeps the script
// texts that reached the page, and a test raises any of the 26 callbacks as a page would.
class TKontenerNagrywajacy : public TExternalContainer
{
public:
    // The texts run in the page so far, in order (a batch gives one entry per text).
    const QStringList &Skrypty() const { return m_skrypty; }
    void WyczyscSkrypty() { m_skrypty.clear(); }
    // The number of runs of the page (a batch counts once).
    int LiczbaUruchomien() const { return m_uruchomienia; }

    // A new page load begins, as the browser reports it.
    void NowaStrona() { OknoUtracone(); }

    // Calls the method of the automation object by its name with the arguments turned into its
    // parameter types, as the web channel does; false when there is no such method or an
    // argument does not convert, else the method's own answer.
    bool Wywolaj(const QString &metoda, const QVariantList &argumenty);

protected:
    void uruchom(const QString &skrypt) override;
    void uruchomWiele(const QStringList &skrypty) override;

private:
    QStringList m_skrypty;
    int m_uruchomienia = 0;
};

// Assigns all 25 events of an automation object to a recorder that keeps one line per raised
// event: the event's name and its arguments joined by "|" (texts from code page 1250, floats in
// the general format, yes/no as "yes"/"no"), as "OnGetRoute(a|b|1|t)".
void NagrywajZdarzenia(TONW_MapaGoogle &obiekt, QStringList &wiersze);
