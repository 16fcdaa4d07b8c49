#include "shell/ui/ZarzadzanieIkonami.h"

#include "core/PomoceVL.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/GradientPanel.h"
#include "server/DostepXML.h"
#include "core/ui/DialogLayout.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

TOZarzadzanieIkonami *OZarzadzanieIkonami = nullptr;

namespace {
constexpr int kCell = 23;

void ostrzezenieORozmiarze()
{
    Robocze::Komunikat(QStringLiteral("Rozmiar Bitmapy musi wynosić: 20x20 pikseli\nDodana ikona "
                                      "zostanie automatycznie dopasowana. Proszę sprawdzić jej "
                                      "wygląd."),
                       QStringLiteral("Uwaga!"));
}
const QString kBitmapFilter = QStringLiteral("bitmapa (*.bmp)");
} // namespace

// --- the grid ------------------------------------------------------------------------------------

TSiatkaIkon::TSiatkaIkon(velmo::IconBase &base, QWidget *parent)
    : QWidget(parent)
    , m_base(base)
{
    setObjectName(QStringLiteral("Im"));
    setFixedSize(668, 392);
}

const TRekIkona *TSiatkaIkon::wybrana() const
{
    return m_base.WKomorce(m_selected.x(), m_selected.y());
}

void TSiatkaIkon::wyczyscWybor()
{
    m_selected = QPoint(0, 0);
    update();
    Q_EMIT wyborZmieniony();
}

void TSiatkaIkon::wybierz(QPoint cell)
{
    m_selected = cell;
    update();
    Q_EMIT wyborZmieniony();
}

void TSiatkaIkon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PomoceVL::RysujGradient(p, rect(), PomoceVL::KolorMenuA, velmo::kolorRGB(209, 228, 248),
                            PomoceVL::GradientOdGory);
    p.setPen(Qt::black);
    for (int x = 0; x <= 667; x += kCell)
        p.drawLine(x, 0, x, 391);
    for (int y = 0; y <= 391; y += kCell)
        p.drawLine(0, y, 667, y);
    for (int r = 1; r <= velmo::IconBase::kWiersze; ++r) {
        for (int c = 1; c <= velmo::IconBase::kKolumny; ++c) {
            if (const TRekIkona *e = m_base.WKomorce(c, r))
                p.drawImage(QPoint(c * kCell - 21, r * kCell - 21), e->Obraz);
        }
    }
    if (m_selected.x() > 0) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(m_selected.x() * kCell - 22, m_selected.y() * kCell - 22, 20, 20);
    }
}

void TSiatkaIkon::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    wybierz(QPoint(at.x() / kCell + 1, at.y() / kCell + 1));
    if (event->button() == Qt::RightButton)
        Q_EMIT menuKontekstowe(event->globalPosition().toPoint());
}

// --- the icon base window ------------------------------------------------------------------------

TOZarzadzanieIkonami::TOZarzadzanieIkonami(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOZarzadzanieIkonami"));
    setWindowTitle(QStringLiteral("Baza ikon"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this, 10, 8);
    QWidget *panel = lay->parentWidget();
    Im = new TSiatkaIkon(Baza, panel);
    lay->addWidget(Im);
    bDodaj = velmo::dialogButton(QStringLiteral("&Dodaj"), panel);
    bZmien = velmo::dialogButton(QStringLiteral("&Zmień"), panel);
    bZapisz = velmo::dialogButton(QStringLiteral("&Zapisz"), panel);
    bUsun = velmo::dialogButton(QStringLiteral("&Usuń"), panel);
    bOK = velmo::dialogButton(QStringLiteral("O&K"), panel, true);
    bAnuluj = velmo::dialogButton(QStringLiteral("&Anuluj"), panel);
    auto *row = new QHBoxLayout();
    for (QPushButton *b : {bDodaj, bZmien, bZapisz, bUsun})
        row->addWidget(b);
    row->addStretch(1);
    row->addWidget(bOK);
    row->addWidget(bAnuluj);
    lay->addLayout(row);
    // the buttons of deleting carry no action: nothing else depends on deleting icons
    bUsun->setToolTip(QStringLiteral("Usuwanie ikon nie jest dostępne"));

    PopupMenu1 = new QMenu(this);
    m_usun = PopupMenu1->addAction(QStringLiteral("Usuń"));

    wybierzPlikiDodawane = [this] {
        return QFileDialog::getOpenFileNames(this, QStringLiteral("Dodaj ikony"), QString(),
                                             kBitmapFilter);
    };
    wybierzPlikZmiany = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Zmień ikonę"), QString(),
                                            kBitmapFilter);
    };
    wybierzPlikZapisu = [this] {
        QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz ikonę do bitmapy"),
                                                    QString(), kBitmapFilter);
        if (!name.isEmpty() && !name.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
            name += QStringLiteral(".bmp");
        return name;
    };
    connect(Im, &TSiatkaIkon::wyborZmieniony, this, &TOZarzadzanieIkonami::odswiezPrzyciski);
    connect(Im, &TSiatkaIkon::menuKontekstowe, this, [this](const QPoint &at) {
        m_usun->setEnabled(false);
        PopupMenu1->popup(at);
    });
    connect(bDodaj, &QPushButton::clicked, this, &TOZarzadzanieIkonami::Dodaj);
    connect(bZmien, &QPushButton::clicked, this, &TOZarzadzanieIkonami::Zmien);
    connect(bZapisz, &QPushButton::clicked, this, &TOZarzadzanieIkonami::Zapisz);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    OZarzadzanieIkonami = this;
}

TOZarzadzanieIkonami::~TOZarzadzanieIkonami()
{
    if (OZarzadzanieIkonami == this)
        OZarzadzanieIkonami = nullptr;
}

void TOZarzadzanieIkonami::creationHandler()
{
    Baza.Wczytaj();
    // until the polling thread's task queue exists the icon is fetched on the GUI thread, after
    // the window message that asked for it, and only while a session is open
    QPointer<TOZarzadzanieIkonami> self(this);
    setFetcher([self](std::int32_t id) {
        QTimer::singleShot(0, self, [self, id] {
            if (!self || !ODostepXML || ODostepXML->IdSesji().isEmpty())
                return;
            if (const std::optional<QImage> img = velmo::fetchIconFromServer(id))
                self->PodmienIkone(id, *img);
        });
    });
}

void TOZarzadzanieIkonami::setFetcher(std::function<void(std::int32_t)> fetcher)
{
    Baza.pobierz = std::move(fetcher);
}

bool TOZarzadzanieIkonami::PodmienIkone(std::int32_t id, const QImage &img)
{
    const int before = Baza.LicznikZmian();
    const bool saved = Baza.PodmienIkone(id, img);
    if (Baza.LicznikZmian() != before) {
        Im->update();
        Q_EMIT ikonyZmienione();
    }
    return saved;
}

void TOZarzadzanieIkonami::showEvent(QShowEvent *event)
{
    for (QPushButton *b : {bDodaj, bZmien, bZapisz, bUsun})
        b->setEnabled(true);
    WybraneId = -1;
    Im->wyczyscWybor();
    odswiezPrzyciski();
    QDialog::showEvent(event);
}

void TOZarzadzanieIkonami::odswiezPrzyciski()
{
    const bool entry = Im->wybrana() != nullptr;
    bZmien->setEnabled(entry);
    bZapisz->setEnabled(entry);
    bUsun->setEnabled(entry);
}

void TOZarzadzanieIkonami::Dodaj()
{
    const QStringList files = wybierzPlikiDodawane ? wybierzPlikiDodawane() : QStringList();
    if (files.isEmpty())
        return;
    const velmo::IconBase::WynikDodania w = Baza.DodajPliki(files);
    if (w.dopasowano)
        ostrzezenieORozmiarze();
    Im->update();
    if (w.brakMiejsca)
        Robocze::Komunikat(QStringLiteral("Nie ma miejsca na dodanie nowych ikon."),
                           QStringLiteral("Uwaga!"));
    if (!w.bledy.isEmpty())
        Robocze::Komunikat(QStringLiteral("Nie udało się dodać ikon z plików:\n")
                                   + w.bledy.join(u'\n'),
                           QStringLiteral("Uwaga!"));
    odswiezPrzyciski();
}

void TOZarzadzanieIkonami::Zmien()
{
    const TRekIkona *e = Im->wybrana();
    if (!e)
        return;
    const QString file = wybierzPlikZmiany ? wybierzPlikZmiany() : QString();
    if (file.isEmpty())
        return;
    bool fitted = false;
    if (!Baza.ZmienIkone(e->Id, file, fitted)) {
        Robocze::Komunikat(QStringLiteral("Nie udało się zmienić ikony z pliku %1.").arg(file),
                           QStringLiteral("Uwaga!"));
        return;
    }
    if (fitted)
        ostrzezenieORozmiarze();
    Im->update();
}

void TOZarzadzanieIkonami::Zapisz()
{
    const TRekIkona *e = Im->wybrana();
    if (!e)
        return;
    const QString file = wybierzPlikZapisu ? wybierzPlikZapisu() : QString();
    if (file.isEmpty())
        return;
    if (!Baza.ZapiszIkone(e->Id, file))
        Robocze::Komunikat(QStringLiteral("Nie udało się zapisać ikony do pliku %1.").arg(file),
                           QStringLiteral("Uwaga!"));
}

// --- the picker ----------------------------------------------------------------------------------

TOWybierzIkone::TOWybierzIkone(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOWybierzIkone"));
    setWindowTitle(QStringLiteral("Wybór ikony"));
    setModal(true);
    velmo::GradientPanel *panel = velmo::gradientBackground(this);
    auto *lay = new QVBoxLayout(panel);
    lay->setContentsMargins(10, 10, 10, 10);
    Ekran = new QTableWidget(panel);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->horizontalHeader()->hide();
    Ekran->verticalHeader()->hide();
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ekran->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->setMinimumSize(420, 300);
    lay->addWidget(Ekran, 1);
    auto *ok = velmo::dialogButton(QStringLiteral("OK"), panel, true);
    auto *cancel = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    lay->addLayout(velmo::buttonRow({ok, cancel}));
    connect(ok, &QPushButton::clicked, this, &TOWybierzIkone::potwierdz);
    connect(Ekran, &QTableWidget::cellDoubleClicked, this, &TOWybierzIkone::potwierdz);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TOWybierzIkone::Wypelnij()
{
    Wybrana = -1;
    Ekran->clear();
    Wiersze.clear();
    if (!Lista) {
        Ekran->setRowCount(0);
        return;
    }
    Wiersze = velmo::layoutIconPicker(*Lista, Ekran->width());
    const QSize largest = Lista->NajwiekszyRozmiar();
    int columns = 0;
    for (const auto &r : Wiersze)
        columns = std::max(columns, static_cast<int>(r.size()));
    Ekran->setRowCount(static_cast<int>(Wiersze.size()));
    Ekran->setColumnCount(columns);
    for (int c = 0; c < columns; ++c)
        Ekran->setColumnWidth(c, largest.width() + 6);
    for (int r = 0; r < static_cast<int>(Wiersze.size()); ++r) {
        Ekran->setRowHeight(r, largest.height() + 6);
        for (int c = 0; c < static_cast<int>(Wiersze[static_cast<size_t>(r)].size()); ++c) {
            const int n = Wiersze[static_cast<size_t>(r)][static_cast<size_t>(c)];
            auto *item = new QTableWidgetItem();
            item->setData(Qt::DecorationRole, QPixmap::fromImage(Lista->Ikona(n)));
            item->setToolTip(Lista->NazwaIkony(n));
            item->setTextAlignment(Qt::AlignCenter);
            Ekran->setItem(r, c, item);
        }
    }
}

void TOWybierzIkone::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Wypelnij();
}

void TOWybierzIkone::potwierdz()
{
    const int r = Ekran->currentRow(), c = Ekran->currentColumn();
    Wybrana = -1;
    if (r >= 0 && r < static_cast<int>(Wiersze.size()) && c >= 0
        && c < static_cast<int>(Wiersze[static_cast<size_t>(r)].size()))
        Wybrana = Wiersze[static_cast<size_t>(r)][static_cast<size_t>(c)];
    accept();
}

int wybierzIkoneZListy(QWidget *rodzic, const TOListaIkon *lista)
{
    TOWybierzIkone d(rodzic);
    d.Lista = lista;
    d.exec();
    return d.Wybrana;
}
