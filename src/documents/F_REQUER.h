#pragma once
// The main screens of a reply to a requirement (F_REQUER) and of a
// rectification letter (F_RECTIF): one hub for both kinds.

#include "documents/PantallaPrincipal.h"

namespace documents {

class F_REQUER : public PantallaPrincipal {
    Q_OBJECT
public:
    explicit F_REQUER(QWidget *parent = nullptr) : PantallaPrincipal(QStringLiteral("REQUERIMIENTO"), parent) {}
};

class F_RECTIF : public PantallaPrincipal {
    Q_OBJECT
public:
    explicit F_RECTIF(QWidget *parent = nullptr) : PantallaPrincipal(QStringLiteral("RECTIFICACION"), parent) {}
};

}  // namespace documents
