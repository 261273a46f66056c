/*
 * Defines the one numeric resource identifier for the sources that include it.
 */
#pragma once

#define IDI_PROGRAM 1
