#pragma once
// The pictures of the shipped package: covers of areas, modules and lessons, and lesson images.
#include "paint_kit.h"

#include <QImage>
#include <QList>
#include <QString>

namespace pic {

constexpr int kCoverWidth = 800;
constexpr int kCoverHeight = 450;

// Covers: flat illustrations in the area's colours, without text. seedText makes each cover of
// the same area different but always the same for the same code.
QImage areaCover(const QString& area);
QImage moduleCover(const QString& area, const QString& moduleCode, const QString& moduleSlug);
QImage lessonCover(const QString& area, const QString& slug, const QString& moduleSlug);

// A lesson image: its name inside images/ and how to draw it.
struct LessonImage {
    QString name; // "a1680/circulo-cromatico.webp"
    int width = 960;
    int height = 600;
    void (*draw)(Canvas& canvas) = nullptr;
};

// Every lesson image the generator draws, by area.
void addSalesImages(QList<LessonImage>& out);     // a1673, a1675
void addTechniqueImages(QList<LessonImage>& out); // a1678
void addColourImages(QList<LessonImage>& out);    // a1680
void addStockImages(QList<LessonImage>& out);     // a1682
void addSafetyImages(QList<LessonImage>& out);    // a1691, a1702

// 32-bit FNV-1a of a text, the seed of every arrangement that should look varied but stay fixed.
quint32 seedOf(const QString& text);

} // namespace pic
