/*
 * Creates the download queue but leaves QueueLoading false, and stores no pictures.
 */
#include "framework/display/image/LocalImageCacheWeb.h"

#include "framework/display/image/ImageLoaderQueue.h"

namespace velmar {

LocalImageCacheWeb::LocalImageCacheWeb() { ImageLoaderQueue::initializeLoading(true); }

}  // namespace velmar
