# cmake -DOUTPUT=DIR -DWORKER=service-worker.js -P stamp_worker.cmake
# Writes the service worker into DIR with the hash of everything it caches, so a build that
# changed anything is a new worker, which browsers fetch and install on the next visit.
set(joined "")
foreach(file index.html page.js game.js game.wasm game.data game.worker.js manifest.webmanifest icon-192.png icon-512.png)
  if(EXISTS ${OUTPUT}/${file})
    file(SHA256 ${OUTPUT}/${file} hash)
    string(APPEND joined "${file}:${hash};")
  endif()
endforeach()
string(SHA256 build "${joined}")
string(SUBSTRING ${build} 0 16 build)
file(READ ${WORKER} text)
string(REPLACE "@SLOT_BUILD@" ${build} text "${text}")
file(WRITE ${OUTPUT}/service-worker.js.new "${text}")
file(COPY_FILE ${OUTPUT}/service-worker.js.new ${OUTPUT}/service-worker.js ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}/service-worker.js.new)
