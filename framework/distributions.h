// The distributions of the tests' statistics, for the teacher's aids: the
// critical value a test at alpha is decided with, and the p-value of a
// computed statistic, for Student's t, Fisher's F, chi-square and the standard
// normal. Every module that offers an aid asks these, and nothing else.
//
// A critical value is the positive one the package compares with: the upper
// alpha point of a one-sided test, the upper alpha / 2 point of a two-sided
// one (F and chi-square are decided in their upper tail only). A p-value is
// in the direction of the test's decision. Both are NaN where they have no
// value: alpha not strictly between 0 and 1, degrees of freedom not above 0,
// a statistic that is not a number.
#pragma once

namespace zor::dist {

// The direction of a test: both tails, or the one its decision looks at.
enum class Tail { Two, Lower, Upper };

double tCritical(double alpha, double dof, bool twoSided);
double tPValue(double t, double dof, Tail tail);

double fCritical(double alpha, double numeratorDof, double denominatorDof);
double fPValue(double f, double numeratorDof, double denominatorDof);

double chiSquareCritical(double alpha, double dof);
double chiSquarePValue(double x, double dof);

double zCritical(double alpha, bool twoSided);
double zPValue(double z, Tail tail);

}  // namespace zor::dist
