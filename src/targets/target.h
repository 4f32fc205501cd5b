#pragma once
// What a target provides. A target (desktop/, web/) is a folder beside this header; the build takes
// the files of the one folder it builds for and nothing else differs between targets. Each folder
// defines every function below, once. The declarations stay with the code that calls them; this
// header gathers them so a target's files are checked against the whole contract:
//
//   runner.cpp          runInWindow: the frame loop of a game in a window (the desktop owns its loop;
//                       the browser's runner hands one frame per animation frame to the page)
//   level_runs.cpp      driveLevels: level files driven headless, in worker processes where the
//                       target has them
//   device_backend.cpp  SdlDeviceBackend: opening a web address, quitting
//   drawable_size.cpp   setVsync, fitDrawable, pixelsPerPoint: the pixels drawn for the window
//   safe_area.cpp       safeAreaInsets: the screen's edges the controls keep clear of (notches)
//   screen_awake.cpp    keepScreenAwake: the screen kept on while the player drives
//   motion_sensor.cpp   MotionSensor::open: the tilt sensor
//   frame_pacing.cpp    targetFramePacing: how frames wait for the GPU
//   render_scale.cpp    targetAdaptsRenderScale: whether missed frames lower the 3D scene's scale
//   clip_thread.cpp     lowerThisThreadsPriority: the sound maker's thread priority
//   heap_policy.cpp     returnLargeBlocksToTheSystem: how the heap treats large blocks
//   storage_sync.cpp    storageWritten: what makes a finished save persistent
//   data_folder_lock.cpp  holdDataFolder, dataFolderHandedOver: one copy of the game per data folder
//
// A target may add files of its own that nothing else calls (the browser's hooks for its tests).
#include "app/level_runs.h"
#include "app/window_runner.h"
#include "platform/audio/clip_thread.h"
#include "platform/device/drawable_size.h"
#include "platform/device/heap_policy.h"
#include "platform/device/motion_sensor.h"
#include "platform/device/safe_area.h"
#include "platform/device/screen_awake.h"
#include "platform/device/sdl_device_backend.h"
#include "platform/engine/data_folder_lock.h"
#include "platform/engine/storage_sync.h"
#include "platform/render/frame_pacing.h"
#include "platform/render/render_scale_governor.h"
