#include "tacho/ui/RaportCzasuPracy_dddShots.h"

#include "core/DateTime.h"
#include "platform/ui/Shots.h"
#include "tacho/ui/RaportCzasuPracy_ddd.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTabWidget>

#include <map>
#include <memory>

namespace velmo {

namespace {

std::function<TPlikiKartZdjec()> &plikiKart()
{
    static std::function<TPlikiKartZdjec()> f;
    return f;
}

// The report over the first driver's week before his second download, the files served from
// memory; `strona` the page shown, `limity` the limits sub-page.
QWidget *raport(int strona, int limity)
{
    auto *w = new TORaportCzasuPracy_ddd();
    auto bytes = std::make_shared<std::map<QByteArray, QByteArray>>();
    QList<QByteArray> names;
    if (plikiKart())
        for (const auto &[name, dane] : plikiKart()()) {
            names.push_back(name);
            (*bytes)[name] = dane;
        }
    w->Pliki().SetFileNames(names);
    w->Pokaz = [](const TKomunikatCzP_DDD &) {
    };
    w->Logika().UstawPobieranie([bytes](const QByteArray &plik, QByteArray &dane) {
        const auto it = bytes->find(plik);
        if (it == bytes->end())
            return 404;
        dane = it->second;
        return 200;
    });
    w->resize(1100, 680);
    if (w->Pliki().Files().size() > 1) {
        const TDDDFileRecord &rec = w->Pliki().Files()[1];
        w->driverTbx->setText(rec.DriverName);
        w->dateFrom->setDateTime(toQDateTime(rec.Date - 7));
        w->dateTo->setDateTime(toQDateTime(rec.Date - 1 + 0.99));
    }
    w->RaportTab->setCurrentIndex(strona);
    w->LimitsTab->setCurrentIndex(limity);
    w->show();
    QApplication::processEvents();
    w->calcBtnClick();
    w->DopasujKolumny();
    QApplication::processEvents();
    return w;
}

} // namespace

void ustawPlikiKartZdjec(std::function<TPlikiKartZdjec()> pliki)
{
    plikiKart() = std::move(pliki);
}

void registerWorkingTimeReportShots()
{
    registerShot(QStringLiteral("TORaportCzasuPracy_ddd_Szczegoly"), [] { return raport(0, 0); });
    registerShot(QStringLiteral("TORaportCzasuPracy_ddd_Podsumowanie"),
                 [] { return raport(1, 0); });
    registerShot(QStringLiteral("TORaportCzasuPracy_ddd_Graficzne"), [] { return raport(2, 0); });
    registerShot(QStringLiteral("TORaportCzasuPracy_ddd_Wykroczenia"), [] { return raport(3, 0); });
    registerShot(QStringLiteral("TORaportCzasuPracy_ddd_PodsumowanieLimitow"),
                 [] { return raport(3, 1); });
}

} // namespace velmo
