#include "tacho/ui/RaportCzasuPracy_dddShots.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/RoboczePliki.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/MalaOkna.h"
#include "tacho/ui/RaportCzasuPracy_ddd.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>

namespace velmo {

namespace {

std::function<TPlikiKartZdjec()> &plikiKart()
{
    static std::function<TPlikiKartZdjec()> f;
    return f;
}

using TBajty = std::map<QByteArray, QByteArray>;

const TBajty &bajty()
{
    static const TBajty b = [] {
        TBajty m;
        if (plikiKart())
            for (const auto &[name, dane] : plikiKart()())
                m[name] = dane;
        return m;
    }();
    return b;
}

QList<QByteArray> nazwy()
{
    QList<QByteArray> n;
    if (plikiKart())
        for (const auto &p : plikiKart()())
            n.push_back(p.first);
    return n;
}

TRaportCzasuPracyDDDLogika::TPobieranie pobieranie()
{
    return [](const QByteArray &plik, QByteArray &dane) {
        const auto it = bajty().find(plik);
        if (it == bajty().end())
            return 404;
        dane = it->second;
        return 200;
    };
}

bool maTaryfikator(int kind)
{
    return kind == 0 || kind == 1 || kind == 3 || kind == 4 || kind == 5;
}

// The period shown: five weeks from each driver's second file on, of the driver whose days break
// the most rules that have a tariff picture (the limits pages and the hint need some).
struct TOkres
{
    QString Kierowca;
    TDateTime Od = 0, Do = 0;
};

TOkres okres()
{
    static const TOkres wybrany = [] {
        TDDDFileLister lista;
        lista.SetFileNames(nazwy());
        TOkres najlepszy;
        int wynik = -1;
        std::map<QString, int> pliki;
        for (const TDDDFileRecord &rec : lista.Files()) {
            if (rec.Kind != TDDDFileRecord::KindCard || ++pliki[rec.DriverName] != 2)
                continue;
            const TOkres o{rec.DriverName, rec.Date - 7, rec.Date + 27 + 0.99};
            TRaportCzasuPracyDDDLogika l;
            l.UstawPobieranie(pobieranie());
            if (l.Wyznacz(lista, o.Kierowca, o.Od, o.Do)
                != TRaportCzasuPracyDDDLogika::Wynik::Policzony)
                continue;
            int w = 0;
            for (const TDDDViolationRecord &v : l.Wykroczenia())
                if (!v.Description.isEmpty())
                    w += maTaryfikator(v.Kind) ? 10 : 1;
            if (w > wynik) {
                wynik = w;
                najlepszy = o;
            }
        }
        return najlepszy;
    }();
    return wybrany;
}

// The fines table of the shots: a stepped fine per started part of the excess, with the tariff's
// item as its text.
const char kKary[] = "0;k;0;60;100;Taryfikator 4.3\r\n"
                     "1;k;0;30;100;Taryfikator 4.1\r\n"
                     "3;k;0;15;50;Taryfikator 4.2\r\n"
                     "4;k;0;60;150;Taryfikator 4.5\r\n"
                     "5;k;0;60;100;Taryfikator 4.4\r\n"
                     "6;s;0;0;300;Taryfikator 4.6\r\n"
                     "7;s;0;0;300;Taryfikator 4.7\r\n"
                     "8;s;0;0;300;Taryfikator 4.8\r\n"
                     "9;k;0;60;150;Taryfikator 4.5\r\n"
                     "10;s;0;0;500;Taryfikator 4.9\r\n";

// A stand-in for a tariff picture that comes with the installation: a table excerpt of the item.
QImage taryfikator(const QString &pozycja, const QString &opis)
{
    QImage img(420, 132, QImage::Format_RGB32);
    img.fill(QColor(252, 252, 248));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont f = QApplication::font();
    f.setPixelSize(12);
    QFont b = f;
    b.setBold(true);
    p.setPen(QColor(60, 60, 60));
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    p.setFont(b);
    p.drawText(QRect(10, 6, 400, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Taryfikator kar – lp. ") + pozycja + QStringLiteral(": ") + opis);
    const int x0 = 10, x1 = 290, x2 = 410, y0 = 32, h = 22;
    p.fillRect(QRect(x0, y0, x2 - x0, h), QColor(225, 228, 235));
    p.drawText(QRect(x0 + 6, y0, x1 - x0 - 6, h), Qt::AlignVCenter, QStringLiteral("Naruszenie"));
    p.drawText(QRect(x1 + 6, y0, x2 - x1 - 6, h), Qt::AlignVCenter, QStringLiteral("Kwota"));
    p.setFont(f);
    const struct
    {
        const char *zakres, *kwota;
    } wiersze[] = {{"do 1 godziny", "100 zł"},
                   {"za każdą następną rozpoczętą godzinę", "100 zł"},
                   {"łącznie nie więcej niż", "2000 zł"}};
    int y = y0 + h;
    for (const auto &w : wiersze) {
        p.drawText(QRect(x0 + 6, y, x1 - x0 - 6, h), Qt::AlignVCenter, QString::fromUtf8(w.zakres));
        p.drawText(QRect(x1 + 6, y, x2 - x1 - 6, h), Qt::AlignVCenter, QString::fromUtf8(w.kwota));
        y += h;
    }
    p.setPen(QColor(150, 150, 150));
    for (int yy = y0; yy <= y; yy += h)
        p.drawLine(x0, yy, x2, yy);
    for (int xx : {x0, x1, x2})
        p.drawLine(xx, y0, xx, y);
    return img;
}

// The folder of the shots' tariff pictures ("gfx/tacho/" of a temporary folder).
QString folderTaryfikatora()
{
    static QTemporaryDir katalog;
    static const QString folder = [] {
        const QString f = katalog.path() + QStringLiteral("/gfx/tacho/");
        QDir().mkpath(f);
        const struct
        {
            const char *plik, *pozycja, *opis;
        } obrazy[] = {{"43", "4.3", "Skrócenie odpoczynku"},
                      {"41", "4.1", "Przekroczenie jazdy"},
                      {"42", "4.2", "Przekroczenie jazdy"},
                      {"45", "4.5", "Przekroczenie jazdy"},
                      {"44", "4.4", "Skrócenie odpoczynku"}};
        for (const auto &o : obrazy)
            taryfikator(QString::fromLatin1(o.pozycja), QString::fromUtf8(o.opis))
                    .save(f + QStringLiteral("Taryfikator_%1.bmp").arg(QLatin1String(o.plik)),
                          "BMP");
        return f;
    }();
    return folder;
}

// The report over the chosen week, the files served from memory, the fines from the shots'
// kary.cfg (written into the program folder only when it has none, and removed afterwards);
// `strona` the page shown, `limity` the limits sub-page.
TORaportCzasuPracy_ddd *raport(int strona, int limity)
{
    auto *w = new TORaportCzasuPracy_ddd();
    w->Pliki().SetFileNames(nazwy());
    w->Pokaz = [](const TKomunikatCzP_DDD &) {
    };
    w->Logika().UstawPobieranie(pobieranie());
    w->FolderTaryfikatora = folderTaryfikatora();
    w->resize(1280, 720);
    const TOkres o = okres();
    if (!o.Kierowca.isEmpty()) {
        w->driverTbx->setText(o.Kierowca);
        w->dateFrom->setDateTime(toQDateTime(o.Od));
        w->dateTo->setDateTime(toQDateTime(o.Do));
    }
    w->RaportTab->setCurrentIndex(strona);
    w->LimitsTab->setCurrentIndex(limity);
    w->show();
    QApplication::processEvents();
    const QString kary = Robocze::KatalogProgramu() + QStringLiteral("kary.cfg");
    QFile plik(kary);
    const bool wlasne = !plik.exists() && plik.open(QIODevice::WriteOnly)
                        && plik.write(toCp1250(QString::fromUtf8(kKary))) > 0;
    plik.close();
    w->calcBtnClick();
    if (wlasne)
        QFile::remove(kary);
    w->DopasujKolumny();
    QApplication::processEvents();
    return w;
}

// The violations with the tariff hint of the first breach that has a picture, opened by a click
// in its "Podstawa" cell; the hint is a window of its own, drawn into the shot where it shows.
QWidget *zTaryfikatorem()
{
    TORaportCzasuPracy_ddd *w = raport(3, 0);
    const auto &v = w->Logika().Wykroczenia();
    int wiersz = 0;
    for (std::size_t i = 0; i < v.size() && !wiersz; ++i)
        if (!v[i].Description.isEmpty() && maTaryfikator(v[i].Kind))
            wiersz = int(i) + 1;
    if (!wiersz)
        return w;
    QTableView *t = w->WykrGrid->table();
    t->selectRow(wiersz - 1);
    w->WykrGridKlik(4, wiersz);
    QApplication::processEvents();
    QPixmap px = w->grab();
    if (w->Hint->isVisible()) {
        // under the last row, its right edge at the "Podstawa" column's: every row stays legible
        const QRect r = t->visualRect(t->model()->index(t->model()->rowCount() - 1, 4));
        QPoint at = t->viewport()->mapTo(w, QPoint(r.right() - w->Hint->width(), r.bottom() + 12));
        at.setX(std::max(at.x(), 8));
        QPainter p(&px);
        p.fillRect(QRect(at + QPoint(3, 3), w->Hint->size()), QColor(0, 0, 0, 50));
        p.drawPixmap(at, w->Hint->grab());
    }
    w->Hint->hide();
    auto *l = new QLabel;
    l->setWindowTitle(w->windowTitle());
    l->setPixmap(px);
    l->resize(px.size());
    w->hide();
    // the report goes with the picture
    w->setParent(l, Qt::Window);
    return l;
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
    registerShot(QStringLiteral("TORaportCzasuPracy_ddd_Taryfikator"),
                 [] { return zTaryfikatorem(); });
}

} // namespace velmo
