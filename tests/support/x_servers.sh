# Sourced by test.sh and stress.sh: starts COUNT Xvfb servers, each under the
# command prefix given after DIR (taskset, or nothing), and writes DIR/spec.json,
# ctest's resource file that hands each test one server it holds alone (the
# resource "xserver"). Their process ids are added to the array x_server_pids.
#   start_x_servers COUNT DIR [PREFIX...] || exit 1
start_x_servers() {
  local count=$1 dir=$2 i n _
  shift 2
  local ids=()
  for i in $(seq "$count"); do
    "$@" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -s 0 3>"$dir/$i" >/dev/null 2>&1 &
    x_server_pids+=($!)
  done
  for i in $(seq "$count"); do
    for _ in $(seq 200); do grep -q . "$dir/$i" && break; sleep 0.1; done
    n=$(head -n1 "$dir/$i")
    [ -n "$n" ] || { echo "Xvfb did not start"; return 1; }
    ids+=("{\"id\":\"d$n\",\"slots\":1}")
  done
  printf '{"version":{"major":1,"minor":0},"local":[{"xserver":[%s]}]}\n' "$(IFS=,; echo "${ids[*]}")" >"$dir/spec.json"
}
