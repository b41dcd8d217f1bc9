/*
 * Cuts a piece into its own texture, committed before std::move gives the pointer away.
 */
#include "core/picture_pieces.h"
#include "platform/engine/engine.h"

kel::SpriteRef cutPicturePiece(const kel::Texture& picture, int x, int y, int w, int h) {
    auto piece = kel::Texture::fromBlock(picture, x, y, w, h);
    piece->commit();
    return kel::Sprite::whole(std::move(piece), {0, 0});
}
