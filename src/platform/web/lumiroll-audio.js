// The show's audio output: an AudioWorklet processor that plays the blocks of 16-bit stereo
// samples the page posts to it, in order, and outputs silence while paused or when none are
// left. Every few render quanta it tells the page how many frames it has played, so that the
// page knows how much is still queued. A discard drops every block it holds and starts the
// count again; the count is sent with the number of the last discard, so that the page can
// tell a count sent before it from one sent after.
class LumirollPlayer extends AudioWorkletProcessor {
  constructor() {
    super();
    this.blocks = [];
    this.offset = 0;  // frames of blocks[0] already played
    this.playing = false;
    this.played = 0;
    this.epoch = 0;
    this.quanta = 0;
    this.port.onmessage = (event) => {
      const message = event.data;
      if (message.samples) this.blocks.push(message.samples);
      else if ("playing" in message) this.playing = message.playing;
      else if ("discard" in message) {
        this.blocks = [];
        this.offset = 0;
        this.played = 0;
        this.epoch = message.discard;
      }
    };
  }

  process(inputs, outputs) {
    const left = outputs[0][0];
    const right = outputs[0][1] || left;
    let i = 0;
    if (this.playing) {
      while (i < left.length && this.blocks.length > 0) {
        const block = this.blocks[0];
        const frames = block.length / 2;
        for (; i < left.length && this.offset < frames; ++i, ++this.offset) {
          left[i] = block[2 * this.offset] / 32768;
          right[i] = block[2 * this.offset + 1] / 32768;
        }
        if (this.offset === frames) {
          this.blocks.shift();
          this.offset = 0;
        }
      }
      this.played += i;
    }
    left.fill(0, i);
    if (right !== left) right.fill(0, i);
    if (++this.quanta % 4 === 0) this.port.postMessage([this.epoch, this.played]);
    return true;
  }
}

registerProcessor("lumiroll-player", LumirollPlayer);
