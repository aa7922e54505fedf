#pragma once
// The two interfaces of the observer pattern. A class that takes part
// derives from them and overrides what it needs; the library's own classes
// do nothing (countObserver 0, hasChanged false). An observable registers
// observers under a text key, removes one or all, keeps a changed flag and
// passes optional data to each observer's obsUpdate.

#include "core/Variant.h"

#include <QString>
#include <memory>

namespace general {

class iObserver : public core::Objeto {
public:
    virtual void obsUpdate(core::Variant &p_varDatos) { (void)p_varDatos; }
    void obsUpdate() {
        core::Variant datos(int32_t(0));
        obsUpdate(datos);
    }
};

class iObservable : public core::Objeto {
public:
    virtual void addObserver(const std::shared_ptr<iObserver> &p_obs, const QString &p_strClave) {
        (void)p_obs;
        (void)p_strClave;
    }
    virtual void deleteObserver(const std::shared_ptr<iObserver> &p_obj, const QString &p_strClave) {
        (void)p_obj;
        (void)p_strClave;
    }
    virtual void deleteObservers() {}
    virtual int16_t countObserver() { return 0; }
    virtual void setChanged() {}
    virtual void clearChanged() {}
    virtual bool hasChanged() { return false; }
    virtual void notifyObservers(core::Variant &p_varDatos) { (void)p_varDatos; }
    void notifyObservers() {
        core::Variant datos(int32_t(0));
        notifyObservers(datos);
    }
};

}  // namespace general
