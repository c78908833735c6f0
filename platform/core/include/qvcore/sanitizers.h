// Which sanitizer a build runs under, whichever compiler made it: g++
// defines __SANITIZE_ADDRESS__ and __SANITIZE_THREAD__, clang answers
// __has_feature. QV_ADDRESS_SANITIZER and QV_THREAD_SANITIZER are 1 in such
// a build and 0 otherwise.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define QV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef QV_ADDRESS_SANITIZER
#define QV_ADDRESS_SANITIZER 0
#endif

#if defined(__SANITIZE_THREAD__)
#define QV_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QV_THREAD_SANITIZER 1
#endif
#endif
#ifndef QV_THREAD_SANITIZER
#define QV_THREAD_SANITIZER 0
#endif
