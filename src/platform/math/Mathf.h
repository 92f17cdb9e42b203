#pragma once

// Scalar helpers with the engine's meaning; angles in degrees. Every function
// is defined for all finite arguments.
namespace platform {

// value limited to [min, max]; when min > max, min wins.
float Clamp(float value, float min, float max);
float Clamp01(float value);

// Linear blend with t clamped to [0, 1]; exact at both ends.
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);

// Where v lies between a and b as a fraction in [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float v);

// Steps from current toward target by at most maxDelta and never past it;
// a negative maxDelta is no step.
float MoveTowards(float current, float target, float maxDelta);

// True when a and b differ by no more than a millionth of the larger one
// (or by a few of the smallest representable floats near zero).
bool Approximately(float a, float b);

// t wrapped into [0, length); 0 when length is not positive.
float Repeat(float t, float length);

// The shortest turn from current to target in degrees, in (-180, 180].
float DeltaAngle(float current, float target);

// 1 for zero and positive values, -1 for negative ones.
float Sign(float value);

}  // namespace platform
