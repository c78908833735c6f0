/*
 * Turns a numeric message id into its English text by scanning a constant table from top to
 * bottom. The table covers such things as socket errors and the state of the connection to the
 * hardware, and nothing in it is built or changed at run time. The text comes back exactly as
 * stored, so filling in a placeholder is left to the caller.
 */
#include "velkorcomm/commstrings.h"

namespace velkorcomm {
namespace {

// Pairs an id with a string literal, so text stays valid for the whole run and must not be freed.
struct Entry {
  UINT id;
  const char* text;
};

// Rows are found by id, not by position, so gaps such as 129 and 130 do no harm and the order is
// free as long as each id appears once. The texts of 101 and 102 contain a %s and need one string
// argument when used as a format.
const Entry kStrings[] = {
    {100, "velkorcomm"},
    {101, "The specified address:(%s) is already in use."},
    {102, "The specified address:(%s) is not available from the local machine."},
    {103, "Addresses in the specified family cannot be used with this socket."},
    {104, "The attempt to connect was forcefully rejected."},
    {105, "A destination address is required."},
    {106, "The socket address length is incorrect."},
    {107, "The socket is already bound to an address."},
    {108, "The socket is already connected."},
    {109, "No more file descriptors are available."},
    {110, "The network cannot be reached from this host at this time."},
    {111, "No buffer space is available. The socket cannot be connected."},
    {112, "The socket is not connected."},
    {113, "The descriptor is a file, not a socket."},
    {114, "The attempt to connect timed out without establishing a connection."},
    {115, "The socket detected that the network subsystem failed."},
    {116, "The connection was reset by the remote side."},
    {117, "The connection was aborted due to timeout or other failure."},
    {118, "The socket implementation was not initialized."},
    {119, "The requested address is a broadcast address, but the appropriate flag was not set."},
    {120, "A blocking socket operation is in progress."},
    {121, "The connection must be reset because the socket implementation dropped it."},
    {122, "An out of band message was specified, but the socket is not of type TCP."},
    {123, "The socket has been shut down therefore it is not possible to send information on this socket."},
    {124, "The socket is marked as nonblocking and the requested operation would block."},
    {125,
     "The socket is of type UDP, and the datagram is larger than the maximum supported by the socket "
     "implementation."},
    {126, "The connection to hardware has been disconnected."},
    {127, "There is no connection to hardware, communication is not possible."},
    {128, "The connection to hardware was not established."},
    {131,
     "Connection to the server is lost, please wait to make sure the ethernet service is up and then select "
     "File | Restart from menu to reconnect."},
    {132, "Experiencing network connectivity problems."},
    {133, "Initial connection failed to establish."},
    {134, "Receive thread failed to connect."},
    {135, "Hardware requested to disconnect."},
    {136, "Connection timed-out."},
    {137, "Failed to receive heartbeat responses from the hardware."},
    {138, "Reconnection attempt failed."},
    {139, "Hardware response to the connection request has failed."},
    {140, "The receive thread threw an exception."},
    {141, "The panel is not connected to a wireless access point (WAP)."},
    {142, "Failed to establish a connection to the hardware."},
    {143, "The connection to hardware was disconnected."},
};

}  // namespace

const char* LoadCommString(UINT id) {
  // The first row with the id wins; a later row with the same id would never be reached.
  for (const Entry& e : kStrings)
    if (e.id == id) return e.text;
  // An unknown id, 129 for example, gives null and not an empty string, so test the result before
  // printing it.
  return nullptr;
}

}  // namespace velkorcomm
