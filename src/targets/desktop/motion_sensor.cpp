#include <SDL.h>

#include "targets/target.h"

namespace sl {
namespace {

// SDL's accelerometer, where the device has one.
class SdlAccelerometer : public MotionSensor {
public:
    SdlAccelerometer() {
        SDL_InitSubSystem(SDL_INIT_SENSOR);
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                sensor_ = SDL_SensorOpen(i);
                break;
            }
    }
    ~SdlAccelerometer() override {
        if (sensor_) SDL_SensorClose(sensor_);
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
    TiltSensor state() const override { return sensor_ ? TiltSensor::Reading : TiltSensor::Emulated; }
    std::optional<Vec3> gravity() override {
        float a[3] = {0, 0, 0};
        if (!sensor_ || SDL_SensorGetData(sensor_, a, 3) != 0) return std::nullopt;
        // SDL reports the force that holds the device up (+y when upright); gravity is its opposite.
        return Vec3(-a[0], -a[1], -a[2]) / SDL_STANDARD_GRAVITY;
    }

private:
    SDL_Sensor* sensor_ = nullptr;
};

}  // namespace

std::unique_ptr<MotionSensor> MotionSensor::open() {
    return std::make_unique<SdlAccelerometer>();
}

}  // namespace sl
