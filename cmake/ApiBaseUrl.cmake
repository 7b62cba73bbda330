# The server address must be https, or plain http only towards a loopback host:
# a token must never travel in the clear over a network.
function(vesk_check_api_base_url url)
  if(NOT url MATCHES "/api/v1$")
    message(FATAL_ERROR "VESK_API_BASE_URL must end in /api/v1: ${url}")
  endif()
  if(url MATCHES "^https://[^/]+")
    return()
  endif()
  if(url MATCHES "^http://(127\\.[0-9]+\\.[0-9]+\\.[0-9]+|localhost|\\[::1\\])(:[0-9]+)?/")
    return()
  endif()
  message(FATAL_ERROR "VESK_API_BASE_URL must be https, or http on a loopback host: ${url}")
endfunction()
