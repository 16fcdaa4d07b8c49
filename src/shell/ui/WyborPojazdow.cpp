#include "shell/ui/WyborPojazdow.h"

#include "core/TColor.h"
#include "core/ui/GradientPanel.h"
#include "events/CacheDanychB.h"
#include "platform/UiServices.h"
#include "platform/ui/Shots.h"
#include "server/ZrodloPojazdow.h"
#include "core/ui/DialogLayout.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// the category column titles of the name cache
QString tytulKategorii(int k)
{
    return QStringLiteral("Kategoria%1").arg(k + 1);
}

} // namespace

TWyborPojazdowStaryModel::TWyborPojazdowStaryModel(velmo::OlderVehiclePicker &p, QObject *parent)
    : QAbstractTableModel(parent)
    , m_p(p)
{}

int TWyborPojazdowStaryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_p.LiczbaWierszy();
}

int TWyborPojazdowStaryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant TWyborPojazdowStaryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return m_p.Tekst(r, index.column());
    case Qt::BackgroundRole:
        if (m_p.Znacznik(r))
            return velmo::toQColor(velmo::kolorRGB(150, 150, 200));
        return velmo::toQColor(r % 2 ? velmo::kolorRGB(220, 220, 255)
                                     : velmo::kolorRGB(200, 200, 255));
    case Qt::ForegroundRole:
        return m_p.Znacznik(r) ? QColor(Qt::white) : QColor(Qt::black);
    default:
        return {};
    }
}

QVariant TWyborPojazdowStaryModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || section < 0 || section > 4)
        return {};
    if (role == Qt::DisplayRole)
        return Naglowki[size_t(section)];
    if (role == Qt::FontRole && section == m_p.KolumnaSortowania()) {
        QFont f;
        f.setBold(true);
        return f;
    }
    return {};
}

void TWyborPojazdowStaryModel::odswiez()
{
    beginResetModel();
    endResetModel();
}

TOWyborPojazdow::TOWyborPojazdow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOWyborPojazdow"));
    PomoceVL::SlownikWczytaj(m_slownik, QStringLiteral("WyborPojazdow.txt"));
    setWindowTitle(PomoceVL::SlownikTekstLub(m_slownik, "TytulOkna", "Wybór pojazdów"));
    QVBoxLayout *lay = velmo::dialogBody(this, 10, 8);
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    for (int k = 0; k < 4; ++k) {
        lKategoria[size_t(k)] = new QLabel(this);
        lbKategoria[size_t(k)] = new QListWidget(this);
        lbKategoria[size_t(k)]->setObjectName(QStringLiteral("lbKategoria%1").arg(k + 1));
        lbKategoria[size_t(k)]->setSelectionMode(QAbstractItemView::ExtendedSelection);
        lbKategoria[size_t(k)]->setFixedHeight(70);
        sbWyb[size_t(k)] = new QPushButton(PomoceVL::SlownikTekstLub(m_slownik, "sbWyb", "Wybierz"), this);
        sbCzysc[size_t(k)] = new QPushButton(PomoceVL::SlownikTekstLub(m_slownik, "sbCzysc", "Czyść"), this);
        g->addWidget(lKategoria[size_t(k)], 0, k * 2, 1, 2);
        g->addWidget(lbKategoria[size_t(k)], 1, k * 2, 1, 2);
        g->addWidget(sbWyb[size_t(k)], 2, k * 2);
        g->addWidget(sbCzysc[size_t(k)], 2, k * 2 + 1);
        connect(sbCzysc[size_t(k)], &QPushButton::clicked, this, [this, k] {
            Dane.ListyKategorii[size_t(k)].clear();
            wypelnijListe(k);
            Odswiez();
        });
        connect(sbWyb[size_t(k)], &QPushButton::clicked, this, [this, k] {
            TOWyborZBazyWielu_X lista(this);
            lista.setWindowTitle(PomoceVL::SlownikTekstLub(m_slownik, "Tyt1", "Wybór:") + QLatin1Char(' ')
                                 + lKategoria[size_t(k)]->text());
            for (const velmo::TKategoriaPojazdu &kat : velmo::zrodloPojazdow()->Kategorie(k + 1))
                lista.Wiersze.push_back({kat.Id, kat.Nazwa});
            lista.exec();
            if (lista.Wynik != 1)
                return;
            Dane.ListyKategorii[size_t(k)].clear();
            for (const auto &w : lista.Wynikowe)
                Dane.ListyKategorii[size_t(k)].insert(w.IdPojazdu);
            wypelnijListe(k);
            Odswiez();
        });
    }
    lay->addLayout(g);
    Model = new TWyborPojazdowStaryModel(Dane, this);
    Ekran = new QTableView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setModel(Model);
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->verticalHeader()->setDefaultSectionSize(18);
    Ekran->verticalHeader()->hide();
    Ekran->horizontalHeader()->setStretchLastSection(true);
    Ekran->horizontalHeader()->setStyleSheet(QStringLiteral(
            "QHeaderView::section { background: rgb(199,0,66); color: white; padding: 2px 4px;"
            " border: 0; border-right: 1px solid rgb(150,0,50); }"));
    Ekran->setStyleSheet(
            QStringLiteral("QTableView { background: rgb(200,200,255); }"
                           "QTableView::item:selected { background: blue; color: yellow; }"));
    Ekran->setMinimumSize(640, 300);
    lay->addWidget(Ekran, 1);
    connect(Ekran->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        Dane.Sortuj(c);
        Model->odswiez();
    });
    connect(Ekran, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (Dane.TrybWyboru == 'P') {
            OKClick();
        } else {
            Dane.OdwrocZnacznik(i.row());
            Model->odswiez();
        }
    });
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setPlaceholderText(QStringLiteral("Szukaj..."));
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int r = Dane.Szukaj(t);
        if (r >= 0)
            Ekran->selectRow(r);
    });
    sbOdswiez = new QPushButton(PomoceVL::SlownikTekstLub(m_slownik, "sbOdswiez", "Odśwież"), this);
    sbOpcje = new QPushButton(PomoceVL::SlownikTekstLub(m_slownik, "sbOpcje", "Opcje"), this);
    sbOK = velmo::dialogButton(PomoceVL::SlownikTekstLub(m_slownik, "sbOK", "O&K"), this, true);
    sbAnuluj = velmo::dialogButton(PomoceVL::SlownikTekstLub(m_slownik, "sbAnuluj", "&Anuluj"), this);
    auto *dol = new QHBoxLayout;
    dol->addWidget(Edit1, 1);
    dol->addWidget(sbOdswiez);
    dol->addWidget(sbOpcje);
    dol->addSpacing(20);
    dol->addWidget(sbOK);
    dol->addWidget(sbAnuluj);
    lay->addLayout(dol);
    connect(sbOdswiez, &QPushButton::clicked, this, &TOWyborPojazdow::Odswiez);
    connect(sbOpcje, &QPushButton::clicked, this, &TOWyborPojazdow::OpcjeClick);
    connect(sbOK, &QPushButton::clicked, this, &TOWyborPojazdow::OKClick);
    connect(sbAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    naglowki();
}

void TOWyborPojazdow::naglowki()
{
    for (int k = 0; k < 4; ++k)
        lKategoria[size_t(k)]->setText(tytulKategorii(k) + QLatin1Char(':'));
    Model->Naglowki[0] = PomoceVL::SlownikTekstLub(m_slownik, "kolNazwa", "Nazwa");
    for (size_t c = 0; c < 4; ++c) {
        const int kind = Dane.Konfiguracja.kolumny[c];
        QString t;
        if (kind >= 1 && kind <= 4)
            t = tytulKategorii(kind - 1);
        else if (kind == 5)
            t = PomoceVL::SlownikTekstLub(m_slownik, "kolSN", "Numer seryjny");
        else if (kind == 6)
            t = PomoceVL::SlownikTekstLub(m_slownik, "kolNrTel", "Numer telefonu");
        else
            t = PomoceVL::SlownikTekstLub(m_slownik, "kolRej", "Rejestracja");
        Model->Naglowki[c + 1] = t;
    }
}

void TOWyborPojazdow::wypelnijListe(int k)
{
    QListWidget *l = lbKategoria[size_t(k)];
    l->clear();
    for (std::int32_t id : Dane.ListyKategorii[size_t(k)])
        l->addItem(OCacheDanychB ? OCacheDanychB->NazwaKategorii(id) : QString::number(id));
}

void TOWyborPojazdow::showEvent(QShowEvent *event)
{
    Dane.Pokaz();
    Edit1->clear();
    naglowki();
    for (int k = 0; k < 4; ++k)
        wypelnijListe(k);
    Model->odswiez();
    Ekran->setColumnWidth(0, 190);
    for (int c = 1; c < 4; ++c)
        Ekran->setColumnWidth(c, 150);
    QDialog::showEvent(event);
    Edit1->setFocus();
}

void TOWyborPojazdow::Odswiez()
{
    Dane.BudujWiersze();
    naglowki();
    Model->odswiez();
}

void TOWyborPojazdow::OpcjeClick()
{
    TOWyborPojazdowOpcje o(this);
    o.Ustaw(Dane.Konfiguracja.kolumny);
    if (o.exec() != QDialog::Accepted)
        return;
    Dane.Konfiguracja.kolumny = o.Logika.Kolumny();
    if (!Dane.Konfiguracja.Zapisz())
        velmo::ui().beep();
    Odswiez();
}

void TOWyborPojazdow::OKClick()
{
    const QModelIndex i = Ekran->currentIndex();
    if (!Dane.Potwierdz(i.isValid() ? i.row() : -1))
        return;
    accept();
}

TOWyborPojazdowOpcje::TOWyborPojazdowOpcje(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOWyborPojazdowOpcje"));
    PomoceVL::Slownik s;
    PomoceVL::SlownikWczytaj(s, QStringLiteral("WyborPojazdowOpcje.txt"));
    setWindowTitle(PomoceVL::SlownikTekstLub(s, "TytulOkna", "Parametry wyboru pojazdów"));
    QVBoxLayout *lay = velmo::dialogBody(this, 14, 6);
    const QString opisy[7] = {tytulKategorii(0),
                              tytulKategorii(1),
                              tytulKategorii(2),
                              tytulKategorii(3),
                              PomoceVL::SlownikTekstLub(s, "kolSN", "Numer seryjny sterownika"),
                              PomoceVL::SlownikTekstLub(s, "kolNrTel", "Numer telefonu"),
                              PomoceVL::SlownikTekstLub(s, "kolRej", "NumerRejestracyjny")};
    for (int i = 0; i < 7; ++i) {
        auto *c = new QCheckBox(opisy[i], this);
        // from RGB(231,231,255) down to RGB(190,190,255)
        const int v = 231 - (231 - 190) * i / 6;
        c->setStyleSheet(
                QStringLiteral("QCheckBox { background: rgb(%1,%1,255); padding: 4px; }").arg(v));
        c->setAutoFillBackground(true);
        Pola[size_t(i)] = c;
        lay->addWidget(c);
        connect(c, &QCheckBox::clicked, this, [this, i](bool on) {
            Logika.Zaznacz(i, on);
            for (int j = 0; j < 7; ++j)
                Pola[size_t(j)]->setChecked(Logika.Zaznaczone(j));
        });
    }
    lay->addStretch(1);
    sbOK = velmo::dialogButton(PomoceVL::SlownikTekstLub(s, "sbOK", "O&K"), this, true);
    sbAnuluj = velmo::dialogButton(PomoceVL::SlownikTekstLub(s, "sbAnuluj", "&Anuluj"), this);
    lay->addLayout(velmo::buttonRow({sbOK, sbAnuluj}));
    connect(sbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(sbAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(300);
}

void TOWyborPojazdowOpcje::Ustaw(const std::array<std::int32_t, 4> &kolumny)
{
    Logika.Ustaw(kolumny);
    for (int j = 0; j < 7; ++j)
        Pola[size_t(j)]->setChecked(Logika.Zaznaczone(j));
}

TOWyborZBazyWielu_X::TOWyborZBazyWielu_X(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOWyborZBazyWielu_X"));
    PomoceVL::Slownik s;
    PomoceVL::SlownikWczytaj(s, QStringLiteral("WyborMulti.txt"));
    setWindowTitle(PomoceVL::SlownikTekstLub(s, "TytulOkna", "Wybór"));
    QVBoxLayout *lay = velmo::dialogBody(this, 10, 8);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    ListBox1->setFont(mono);
    ListBox1->setMinimumSize(340, 260);
    lay->addWidget(ListBox1, 1);
    sb1 = velmo::dialogButton(PomoceVL::SlownikTekstLub(s, "sb1", "OK"), this, true);
    sb2 = velmo::dialogButton(PomoceVL::SlownikTekstLub(s, "sb2", "Anuluj"), this);
    sb3 = velmo::dialogButton(PomoceVL::SlownikTekstLub(s, "sb3", "Wszystko"), this);
    auto *row = new QHBoxLayout;
    row->addWidget(sb3);
    row->addStretch(1);
    row->addWidget(sb1);
    row->addWidget(sb2);
    lay->addLayout(row);
    connect(sb1, &QPushButton::clicked, this, &TOWyborZBazyWielu_X::Zatwierdz);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TOWyborZBazyWielu_X::Zatwierdz);
    connect(sb2, &QPushButton::clicked, this, &QDialog::reject);
    connect(sb3, &QPushButton::clicked, ListBox1, &QListWidget::selectAll);
}

void TOWyborZBazyWielu_X::showEvent(QShowEvent *event)
{
    Wynik = -1;
    ListBox1->clear();
    for (const auto &w : Wiersze) {
        // only the name's 40 characters are painted; the id rides along in the item
        auto *it = new QListWidgetItem(velmo::LiniaListyWielu(w).left(40).trimmed(), ListBox1);
        it->setData(Qt::UserRole, w.Id);
    }
    QDialog::showEvent(event);
}

void TOWyborZBazyWielu_X::Zatwierdz()
{
    Wynik = 1;
    Wynikowe.clear();
    for (int i = 0; i < ListBox1->count(); ++i)
        if (ListBox1->item(i)->isSelected())
            Wynikowe.push_back({ListBox1->item(i)->data(Qt::UserRole).toInt(), 0});
    accept();
}

namespace velmo {

void registerOlderPickerShots()
{
    const auto dane = [](OlderVehiclePicker &p) {
        p.pojazdy = [] {
            std::vector<TDanePojazdu> v;
            const char *const nazwy[]
                    = {"Ciągnik JD 6155R",    "Kombajn Claas Lexion", "Opryskiwacz Amazone",
                       "Ciągnik Ursus C-360", "Przyczepa Metaltech",  "Ładowarka Manitou",
                       "Ciągnik Fendt 724",   "Siewnik Horsch"};
            int i = 0;
            for (const char *n : nazwy) {
                TDanePojazdu d;
                d.Id = ++i;
                d.Nazwa = QString::fromUtf8(n);
                d.SN = 14000 + i * 37;
                d.Rejestracja = QStringLiteral("LU %1").arg(1000 + i * 111);
                d.Kategorie = {1 + i % 3, 11 + i % 2, 21, 0};
                v.push_back(d);
            }
            return v;
        };
        const char *const kat[] = {"", "Gospodarstwo Nowa Wieś", "Gospodarstwo Zalesie", "Usługi"};
        p.nazwaKategorii = [kat](std::int32_t id) {
            if (id >= 1 && id <= 3)
                return QString::fromUtf8(kat[id]);
            if (id == 11)
                return QStringLiteral("Sezon 2026");
            if (id == 12)
                return QStringLiteral("Rezerwa");
            return id == 21 ? QStringLiteral("Polowe") : QString();
        };
    };
    registerShot(QStringLiteral("TOWyborPojazdow"), [dane] {
        auto *w = new TOWyborPojazdow();
        dane(w->Dane);
        w->Dane.Wybrane = {{3, 0}, {7, 0}};
        return w;
    });
    registerShot(QStringLiteral("TOWyborPojazdowOpcje"), [] {
        auto *w = new TOWyborPojazdowOpcje();
        w->Ustaw({1, 2, 3, 5});
        return w;
    });
    registerShot(QStringLiteral("TOWyborZBazyWielu_X"), [] {
        auto *w = new TOWyborZBazyWielu_X();
        w->setWindowTitle(QStringLiteral("Wybór: Kategoria1"));
        int i = 0;
        for (const char *n : {"Gospodarstwo Nowa Wieś", "Gospodarstwo Zalesie", "Usługi",
                              "Spółdzielnia Kółko Rolnicze", "Wypożyczalnia maszyn"})
            w->Wiersze.push_back({++i, QString::fromUtf8(n)});
        return w;
    });
}

} // namespace velmo
