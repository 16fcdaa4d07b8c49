#include "core/ui/RoboczeKontrolki.h"

#include "core/RoboczeKomunikaty.h"
#include "core/ui/GradientPanel.h"

#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QTableView>
#include <QToolButton>

namespace Robocze {

int SzerokoscOstatniejKolumny(const QTableView *grid)
{
    if (!grid)
        return 0;
    const QHeaderView *h = grid->horizontalHeader();
    QList<int> others;
    int last = -1;
    for (int c = h->count() - 1; c >= 0; --c) {
        if (!h->isSectionHidden(h->logicalIndex(c))) {
            last = h->logicalIndex(c);
            break;
        }
    }
    for (int c = 0; c < h->count(); ++c)
        if (c != last && !h->isSectionHidden(c))
            others.append(h->sectionSize(c));
    return SzerokoscOstatniejKolumny(grid->viewport()->width(), others);
}

void UlozKontrolkiOdPrawej(QWidget *c1, QWidget *c2, QWidget *c3, QWidget *c4, int left)
{
    QWidget *all[4] = {c1, c2, c3, c4};
    // from the rightmost control given leftwards; a missing one in between ends the row
    int i = 3;
    while (i >= 0 && !all[i])
        --i;
    QList<QWidget *> row;
    for (; i >= 0 && all[i]; --i)
        row.prepend(all[i]);
    QList<KontrolkaWiersza> geometry;
    for (QWidget *w : std::as_const(row))
        geometry.append({!w->isHidden(), w->width(), w->x()});
    UlozOdPrawej(geometry, left);
    for (qsizetype k = 0; k < row.size(); ++k)
        row[k]->move(geometry[k].left, row[k]->y());
}

void UstawGradientyFormy(QWidget *form)
{
    if (!form)
        return;
    const auto begin = velmo::kolorRGB(255, 251, 245);
    const auto end = velmo::kolorRGB(209, 228, 248);
    if (auto *self = qobject_cast<velmo::GradientPanel *>(form))
        self->setColours(begin, end);
    for (auto *panel : form->findChildren<velmo::GradientPanel *>())
        panel->setColours(begin, end);
}

void UstawRozmiarObrazu(QLabel *obraz, int width, int height)
{
    if (!obraz)
        return;
    obraz->resize(width, height);
    QPixmap pm(width, height);
    pm.fill(Qt::white);
    obraz->setPixmap(pm);
}

QToolButton *PrzyciskRaportu(QWidget *rodzic, const char *nazwa, const QString &tekst,
                             const QString &podpowiedz, const char *ikona)
{
    auto *b = new QToolButton(rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setText(tekst);
    b->setToolTip(podpowiedz);
    if (ikona) {
        b->setIcon(QIcon(QStringLiteral(":/icons/rp/%1.svg").arg(QLatin1String(ikona))));
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setFixedSize(25, 25);
    } else {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFixedHeight(25);
    }
    return b;
}

} // namespace Robocze
