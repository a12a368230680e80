// The session: one WebSocket to the classroom server, one zor process behind
// it. Key lines go out, one a message; the cell stream's messages come in,
// one JSON object a message.
//
// Its state, told to onState:
//   "connecting"  the socket is opening
//   "open"        the session runs
//   "ended"       the package ended the run (Quit, Exit, Stop)
//   "refused"     the server could not start the session (its error text)
//   "lost"        the connection closed, or never opened, before the end
export class Session {
  constructor(url, { onMessage, onState }) {
    this.url = url;
    this.onMessage = onMessage;
    this.onState = onState;
    this.socket = null;
    this.state = "";
  }

  // Opens a new session (every connection is a new zor; the student's
  // files stay in their home folder).
  connect() {
    if (this.socket) {
      this.socket.onclose = this.socket.onmessage = null;
      this.socket.close();
    }
    const socket = new WebSocket(this.url);
    this.socket = socket;
    this.set("connecting");
    socket.onopen = () => this.set("open");
    socket.onmessage = (e) => {
      let m;
      try {
        m = JSON.parse(e.data);
      } catch {
        return;
      }
      if (m.t === "end") this.set("ended");
      if (m.t === "error") this.set("refused", m.text);
      this.onMessage(m);
    };
    socket.onclose = () => {
      if (this.state === "connecting" || this.state === "open") this.set("lost");
      this.socket = null;
    };
  }

  // Sends a key line; false when there is no session to take it.
  send(line) {
    if (this.state !== "open") return false;
    this.socket.send(line);
    return true;
  }

  set(state, text = "") {
    this.state = state;
    this.onState(state, text);
  }
}

// The WebSocket of the page: the page's own folder, so that a proxy may
// serve the page under a path of its own.
export function sessionUrl(location) {
  const url = new URL(".", location.href);
  url.protocol = url.protocol === "https:" ? "wss:" : "ws:";
  url.hash = "";
  url.search = "";
  return url.href;
}
